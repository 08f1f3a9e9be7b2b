/*
 * Runs the command line parser on argument lists and checks the options it fills in or the error
 * it gives. An empty error means the line was accepted, so the tests assert that before they look
 * at the options. Refusals are compared with their whole message, so a change of wording in the
 * parser has to be made here too.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, EveryFlagIsRead) {
    const ParsedOptions p =
        ParseOptions({"--headless", "--data-dir", "/tmp/d", "--script", "s.script", "--screenshot-dir",
                      "shots", "--assets", "a", "--lang", "zh", "--date", "2026-02-28", "--seed",
                      "4294967295", "--ads", "scripted"});
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.script, "s.script");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.lang, "zh");
    EXPECT_EQ(o.date, "2026-02-28");
    // 4294967295 is the largest value 32 unsigned bits hold; the refusals below try one more.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.ads, "scripted");

    // An empty command line is valid: the values that were not given stay unset, while ads falls
    // back to "none".
    const Options d = ParseOptions({}).options;
    EXPECT_FALSE(d.headless);
    EXPECT_FALSE(d.dataDir || d.lang || d.date || d.seed);
    EXPECT_EQ(d.ads, "none");
    EXPECT_FALSE(d.autoplay);
}

TEST(OptionsTest, AutoplayTakesModeTierAndAStageRange) {
    // Mode 2 and tier 8 are the highest accepted, so this also tests the upper limits from inside.
    const ParsedOptions p = ParseOptions({"--headless", "--autoplay", "2", "8", "3", "50"});
    ASSERT_EQ(p.error, "");
    ASSERT_TRUE(p.options.autoplay);
    const AutoplayRange r = *p.options.autoplay;
    EXPECT_EQ(std::vector<int>({r.mode, r.tier, r.first, r.last}), std::vector<int>({2, 8, 3, 50}));
}

TEST(OptionsTest, BadCommandLinesAreRefusedWithAReason) {
    struct Row {
        std::vector<std::string> args;
        const char* why;
    };
    // Rows about autoplay's own values carry --headless, or they could be refused for lacking it
    // instead. February 30 has the right form but is no calendar date. A range of 5 to 4 breaks
    // the order and 0 to 4 the lower limit, and both give the same message.
    const Row rows[] = {
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--lang", "fr"}, "--lang takes zh or en, not fr"},
        {{"--date", "2026-02-30"}, "--date takes a calendar date YYYY-MM-DD, not 2026-02-30"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not -1"},
        {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, not 4294967296"},
        {{"--seed", "12x"}, "--seed takes a whole number from 0 to 4294967295, not 12x"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--script", "s.script"}, "--script runs only with --headless"},
        {{"--headless", "--autoplay", "1", "1", "1"}, "--autoplay takes MODE TIER FIRST LAST"},
        {{"--headless", "--autoplay", "3", "1", "1", "2"}, "--autoplay plays mode 1 or 2"},
        {{"--headless", "--autoplay", "1", "9", "1", "2"}, "--autoplay takes a TIER from 1 to 8"},
        {{"--headless", "--autoplay", "1", "1", "5", "4"}, "--autoplay takes stages 1 <= FIRST <= LAST"},
        {{"--headless", "--autoplay", "1", "1", "0", "4"}, "--autoplay takes stages 1 <= FIRST <= LAST"},
        {{"--headless", "--autoplay", "1", "x", "1", "4"},
         "--autoplay takes whole numbers MODE TIER FIRST LAST, not x"},
        {{"--autoplay", "1", "1", "1", "4"}, "--autoplay runs only with --headless"},
        {{"--headless", "--script", "s", "--autoplay", "1", "1", "1", "4"},
         "--autoplay and --script do not go together"},
    };
    for (const Row& row : rows) EXPECT_EQ(ParseOptions(row.args).error, row.why) << row.args[0];
}

}  // namespace
