// The executable's command line: every bad number gets one plain line and the usage exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"

using apptest::GameProcess;

// Each case starts a real process, so it covers parsing, the message and the exit code together.
// Several values sit just outside a limit: 2147483648 is one above the largest frame count and
// 4294967296 one above the largest seed.
TEST(GameCommandLineTest, BadNumbersGetOneClearLineAndExitCode64) {
    struct Case {
        std::vector<std::string> args;
        // The whole of stderr, final newline included: it is compared for equality, so an extra
        // warning fails the case too.
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "-1"}, "garbage-truck: --frames: '-1' is out of range (0 to 2147483647)\n"},
        {{"--frames", "abc"}, "garbage-truck: --frames: 'abc' is not a whole number\n"},
        {{"--frames", "2147483648"}, "garbage-truck: --frames: '2147483648' is out of range (0 to 2147483647)\n"},
        {{"--frames", "99999999999999999999999"},
         "garbage-truck: --frames: '99999999999999999999999' is out of range (0 to 2147483647)\n"},
        {{"--frames", "1.5"}, "garbage-truck: --frames: '1.5' is not a whole number\n"},
        {{"--runs", "-2"}, "garbage-truck: --runs: '-2' is out of range (0 to 2147483647)\n"},
        {{"--seed", "4294967296"}, "garbage-truck: --seed: '4294967296' is out of range (0 to 4294967295)\n"},
        {{"--width", "0"}, "garbage-truck: --width: '0' is out of range (1 to 16384)\n"},
        {{"--fixed-dt", "-1"}, "garbage-truck: --fixed-dt: '-1' is out of range (more than 0, at most 1 seconds)\n"},
        {{"--fixed-dt", "nan"}, "garbage-truck: --fixed-dt: 'nan' is not a number of seconds\n"},
        {{"--fixed-dt", "inf"}, "garbage-truck: --fixed-dt: 'inf' is not a number of seconds\n"},
        {{"--fixed-dt", "0"}, "garbage-truck: --fixed-dt: '0' is out of range (more than 0, at most 1 seconds)\n"},
        {{"--warp", "-3"}, "garbage-truck: --warp: '-3' is out of range (at least 0, at most 86400 seconds)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameProcess game(args);
        // Stops the test when the game is still running after 30 seconds, because a killed run has
        // no exit code to compare.
        ASSERT_TRUE(game.Wait(30)) << c.args[0];
        EXPECT_TRUE(game.exited()) << c.args[0];
        EXPECT_EQ(game.exitCode(), 64) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(game.err(), c.message);
        // The complaint belongs on stderr alone, and no output of a started run may appear.
        EXPECT_EQ(game.out(), "");
    }

    // CLI11's own mistakes (unknown option, missing value) exit with the same code.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"}, {"--frames"}}) {
        GameProcess game(args);
        ASSERT_TRUE(game.Wait(30));
        EXPECT_EQ(game.exitCode(), 64) << args[0];
        // The wording is the library's own, so only the pointer to the help option is checked.
        EXPECT_NE(game.err().find("--help"), std::string::npos) << game.err();
    }

    // Good numbers still run.
    char folder[] = "/tmp/gt-cli-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, which is why the template is a
    // writable array.
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Values at the edge of what is accepted: a leading plus sign is allowed, and 4294967295 is
    // the largest seed, one less than the value refused above.
    GameProcess game({"--headless", "--scene", "Empty", "--frames", "+3", "--fixed-dt", "0.02", "--seed", "4294967295",
                      "--data-dir", folder});
    ASSERT_TRUE(game.Wait(60));
    EXPECT_EQ(game.exitCode(), 0) << game.err();
    std::filesystem::remove_all(folder);
}
