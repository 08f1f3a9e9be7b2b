// The three programs answer their command lines alike: --help and --version on
// stdout with exit 0; a flag or a number they do not understand is one line on
// stderr naming it, exit 2, and never an abort.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tools/ProgramRun.h"

namespace {

using programrun::ProgramRun;

// args is the whole rest of the command line in one string, so a single case can carry several
// flags and values.
ProgramRun Start(const std::string& program, const std::string& args) {
    return programrun::Run(program + " " + args);
}

struct Program {
    const char* name;
    std::string path;
};

// The order matters: Case::program below picks a program by its position here. The name is also
// the text each program must print about itself, while the path comes from a macro set by the
// build.
const Program kPrograms[] = {
    {"blockaway", BLOCKAWAY_GAME_BIN},
    {"blockaway-solve", BLOCKAWAY_SOLVE_BIN},
    {"blockaway-levels", BLOCKAWAY_LEVELS_BIN},
};

TEST(CommandLines, HelpAndVersionGoToStdoutWithExitZero) {
    for (const Program& p : kPrograms) {
        const ProgramRun help = Start(p.path, "--help");
        EXPECT_EQ(help.status, 0) << p.name;
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with"; otherwise it returns npos.
        EXPECT_EQ(help.out.rfind("usage: " + std::string(p.name) + " ", 0), 0u) << p.name << ": " << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << p.name;
        EXPECT_EQ(help.err, "") << p.name;

        const ProgramRun version = Start(p.path, "--version");
        EXPECT_EQ(version.status, 0) << p.name;
        // Only the leading "0." is fixed, so the rest of the version can change without touching
        // this test. The newline count below then holds the answer to a single line.
        EXPECT_EQ(version.out.rfind(std::string(p.name) + " 0.", 0), 0u) << p.name << ": " << version.out;
        EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1) << p.name;
    }
}

// Every refusal: exit 2, nothing on stdout, one line on stderr holding the reason.
TEST(CommandLines, UsageErrorsAreOneLineAndExitTwo) {
    struct Case {
        size_t program;  // index into kPrograms
        std::string args, reason;
    };
    // The upper limit is 2^64 - 1, for the level maker's 64-bit seed. The game's own --seed stops
    // at 4294967295, which is 2^32 - 1, so the two programs need different messages.
    const std::string seedRange = "--seed takes a whole number from 0 to 18446744073709551615, not ";
    // The number rows aim at lenient parsing. 18446744073709551616 is one past the limit and must
    // not wrap to 0, -1 must not turn into a huge unsigned value, and 5abc must not be read as 5.
    // The --mode range depends on the program: 3 is within the solver's 1 to 3 but refused by
    // blockaway-levels, which takes 1 to 2.
    const Case cases[] = {
        {0, "--bogus", "unknown option --bogus"},
        {1, "--bogus", "unknown option --bogus"},
        {2, "--bogus", "unknown option --bogus"},
        {0, "--seed abc", "--seed takes a whole number from 0 to 4294967295, not abc"},
        {0, "--seed -1", "--seed takes a whole number from 0 to 4294967295, not -1"},
        {0, "--seed", "--seed needs a value"},
        {1, "--mode x levels.json", "--mode takes a whole number from 1 to 3, not x"},
        {1, "--mode 1 levels.json --stage 5abc", "--stage takes a whole number from 1 to 2147483647, not 5abc"},
        {1, "--mode", "--mode needs a value"},
        {2, "--seed abc", seedRange + "abc"},
        {2, "--seed 18446744073709551616", seedRange + "18446744073709551616"},
        {2, "--seed -1", seedRange + "-1"},
        {2, "--seed 5abc", seedRange + "5abc"},
        {2, "--threads abc", "--threads takes a whole number from 0 to 256, not abc"},
        {2, "--threads 100000", "--threads takes a whole number from 0 to 256, not 100000"},
        {2, "--mode x", "--mode takes a whole number from 1 to 2, not x"},
        {2, "--mode 3", "--mode takes a whole number from 1 to 2, not 3"},
        {2, "--threads", "--threads needs a value"},
    };
    for (const Case& c : cases) {
        const Program& p = kPrograms[c.program];
        const ProgramRun run = Start(p.path, c.args);
        const std::string label = std::string(p.name) + " " + c.args;
        // A run ended by an abort would not report status 2, so this also proves an orderly exit.
        EXPECT_EQ(run.status, 2) << label;
        EXPECT_EQ(run.out, "") << label;
        // Comparing the whole text, newline included, rules out any extra output. For the bare
        // --mode row it must be "blockaway-solve: --mode needs a value (see blockaway-solve
        // --help)".
        EXPECT_EQ(run.err, std::string(p.name) + ": " + c.reason + " (see " + p.name + " --help)\n") << label;
    }
}

}  // namespace
