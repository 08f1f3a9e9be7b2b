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
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.ads, "scripted");

    const Options d = ParseOptions({}).options;
    EXPECT_FALSE(d.headless);
    EXPECT_FALSE(d.dataDir || d.lang || d.date || d.seed);
    EXPECT_EQ(d.ads, "none");
}

TEST(OptionsTest, BadCommandLinesAreRefusedWithAReason) {
    struct Row {
        std::vector<std::string> args;
        const char* why;
    };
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
    };
    for (const Row& row : rows) EXPECT_EQ(ParseOptions(row.args).error, row.why) << row.args[0];
}

}  // namespace
