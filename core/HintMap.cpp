/*
 * Cuts a hint map string at its dashes and copies the pieces into a HintMap that no longer depends
 * on the caller's text, stopping with a reason at the first check that fails.
 */
#include "core/HintMap.h"

std::vector<std::string_view> SplitMap(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t dash = text.find('-', start);
        if (dash == std::string_view::npos) {
            // The rest after the last dash counts as a piece even when empty, so there is at least
            // one piece and pieces[0] can be read.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, dash - start));
        start = dash + 1;
    }
}

std::optional<HintMap> ParseHintMap(std::string_view text, size_t cellCount, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<HintMap> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::vector<std::string_view> pieces = SplitMap(text);
    if (pieces.size() < 2) return fail("map has no highest-letter piece after the cells");
    if (pieces[0].size() != cellCount)
        return fail("map cell part has " + std::to_string(pieces[0].size()) + " cells, expected " +
                    std::to_string(cellCount));
    if (pieces[1].empty() || pieces[1][0] < 'A' || pieces[1][0] > 'Z')
        return fail("map highest letter is missing or not A-Z");
    HintMap map;
    map.cells = std::string(pieces[0]);
    map.highest = pieces[1][0];
    // The range check above bounds this loop at 'Z'. A highest letter 'C' looks for 'A', 'B' and
    // 'C'.
    for (char letter = 'A'; letter <= map.highest; ++letter)
        if (map.cells.find(letter) == std::string::npos)
            return fail(std::string("map letter ") + letter + " has no cell");
    for (size_t i = 2; i < pieces.size(); ++i) map.groups.emplace_back(pieces[i]);
    return map;
}
