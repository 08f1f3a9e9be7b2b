/*
 * Answers with the fixed date if there is one, otherwise reads the system clock afresh on each
 * call, so an unfixed run can pass into a new day.
 */
#include "state/GameClock.h"

#include <chrono>
#include <cstdio>

#include "engine/base/Log.h"

namespace {
std::optional<std::string>& Fixed() {
    static std::optional<std::string> date;
    return date;
}
}  // namespace

namespace GameClock {

std::string Today() {
    if (Fixed()) return *Fixed();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Three ints of up to 11 characters, two dashes and the terminator need 36 bytes at worst, so
    // the text is never cut.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

bool IsDate(std::string_view date) {
    // The length test comes first because the fixed indexes below rely on it. "2026-02-30" passes
    // the shape tests and fails only at ymd.ok().
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (date[i] - '0');
        return v;
    };
    const std::chrono::year_month_day ymd{std::chrono::year(number(0, 4)),
                                          std::chrono::month(unsigned(number(5, 2))),
                                          std::chrono::day(unsigned(number(8, 2)))};
    return ymd.ok();
}

bool SetToday(std::optional<std::string> date) {
    if (date && !IsDate(*date)) {
        eng::LogWarning("date \"" + *date + "\" is not a yyyy-MM-dd calendar date; today stays " + Today());
        return false;
    }
    Fixed() = std::move(date);
    return true;
}

}  // namespace GameClock
