#pragma once
// Today's date as the daily challenge sees it. The local calendar date unless
// a date is fixed (the --date flag, tests), so a run can be replayed on any day.

#include <optional>
#include <string>
#include <string_view>

namespace GameClock {

// "yyyy-MM-dd".
std::string Today();
// Fixes today's date; nullopt goes back to the local date. A string that is not
// a real calendar date in that form is logged and refused (returns false).
bool SetToday(std::optional<std::string> date);
// Whether `date` is a real calendar date written "yyyy-MM-dd".
bool IsDate(std::string_view date);

}  // namespace GameClock
