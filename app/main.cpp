// garbage-truck: the game's executable. Opens a window when a display exists; --headless runs the
// same game without one.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "app/GameApp.h"
#include "engine/core/FloatChars.h"
#include "engine/platform/QuitSignals.h"

namespace {

// Exit code of a command line that cannot be run (the BSD usage code).
constexpr int kUsageError = 64;

// Always returns false, so a checker can report and refuse in one return statement. `what`
// finishes the sentence begun by the quoted text, as in "garbage-truck: --level: '0' is out of
// range (1 to 1000000)".
bool Fail(const char* option, const std::string& text, const std::string& what) {
    std::fprintf(stderr, "garbage-truck: %s: '%s' %s\n", option, text.c_str(), what.c_str());
    return false;
}

// A whole number in [low, high]; an empty text leaves `out` as it is (the option was not given).
template <class T>
bool Whole(const char* option, const std::string& text, int64_t low, int64_t high, T& out) {
    if (text.empty()) return true;
    const std::string range = "(" + std::to_string(low) + " to " + std::to_string(high) + ")";
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over here: "+5"
    // reads as 5. Looking at text[0] is fine because an empty text has already returned.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    int64_t v = 0;
    auto r = std::from_chars(first, last, v);
    // A number too big even for 64 bits gets the same message as one that is merely beyond the
    // limits.
    if (r.ec == std::errc::result_out_of_range) return Fail(option, text, "is out of range " + range);
    // The parse stops at the first character it cannot use, so `ptr` has to reach the end: "12x"
    // and "1.5" both stop early and are refused.
    if (r.ec != std::errc() || r.ptr != last) return Fail(option, text, "is not a whole number");
    if (v < low || v > high) return Fail(option, text, "is out of range " + range);
    // The cast keeps the value only if [low, high] fits T, so callers must pass limits that match
    // the type of the field.
    out = static_cast<T>(v);
    return true;
}

// A finite number of seconds in [low, high] (above `low` when `lowIncluded` is false).
bool Seconds(const char* option, const std::string& text, double low, bool lowIncluded, double high, float& out) {
    // As in Whole, an option that was not given keeps its default.
    if (text.empty()) return true;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double v = 0.0;
    auto r = engine::FloatChars::FromChars(first, last, v);
    // Built before the checks because two of the messages use it; for --fixed-dt it reads "(more
    // than 0, at most 1 seconds)".
    char bounds[96];
    std::snprintf(bounds, sizeof bounds, "(%s %g, at most %g seconds)", lowIncluded ? "at least" : "more than", low,
                  high);
    if (r.ec == std::errc::result_out_of_range) return Fail(option, text, std::string("is out of range ") + bounds);
    // Comparisons with NaN are false, so a NaN would pass the range test below; it has to be
    // refused here.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v))
        return Fail(option, text, "is not a number of seconds");
    // --fixed-dt excludes its lower limit because RunGameApp takes a fixedFrameTime of 0 as "not
    // set". --warp may be 0, which equals its default and opens the window at once.
    if (v < low || (!lowIncluded && v == low) || v > high)
        return Fail(option, text, std::string("is out of range ") + bounds);
    out = static_cast<float>(v);
    return true;
}

}  // namespace

// Returns kUsageError before the game starts when the command line is bad. Otherwise the exit code
// is RunGameApp's: 0, 1 when the start scene cannot be loaded, or 2 when fewer runs than asked for
// were completed.
int main(int argc, char** argv) {
    GameAppOptions o;
    // Numbers are read as text and checked below, so that every mistake gets one plain message.
    std::string frames, seed, runs, level, width, height, fixedDt, warp;
    CLI::App cli{"Garbage Truck: drive down the street, grab the bins, reach the finish."};
    // Flags, paths and names go straight into `o`. The numeric options go into the strings above,
    // which stay empty when not given, so that the defaults of GameAppOptions survive.
    cli.add_flag("--headless", o.headless, "Run without a window or GL context");
    cli.add_option("--frames", frames, "Stop after N frames (0: run until quit)")->type_name("N");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames)");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves, preferences and ghost runs");
    cli.add_option("--seed", seed, "Seed of the shared random generator (0 to 4294967295)")->type_name("N");
    cli.add_flag("--autoplay", o.autoplay, "Let a bot play: drive, grab bins, finish, continue to the next level");
    cli.add_option("--runs", runs, "With --autoplay: end after N completed levels (played one after the other)")
        ->type_name("N");
    cli.add_option("--scene", o.scene,
                   "Scene to open (assets/Scenes/NAME.scene.json; default StreetLevels, the game of levels; "
                   "Street: the one designed street)");
    cli.add_option("--level", level, "Start at level N (the game of levels; progress below N moves up to it)")
        ->type_name("N");
    cli.add_option("--width", width, "Window width in pixels")->type_name("PIXELS");
    cli.add_option("--height", height, "Window height in pixels")->type_name("PIXELS");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    cli.add_option("--assets", o.assets, "Folder of the game's data (default: the source tree's assets)");
    cli.add_option("--fixed-dt", fixedDt,
                   "Advance every frame by this many seconds instead of real time (headless default 1/60)")
        ->type_name("SECONDS");
    cli.add_option("--warp", warp,
                   "Play this many seconds of game time undrawn before the window opens (for screenshots)")
        ->type_name("SECONDS");
    // CLI11 converts these values itself. ScriptedTouch slides only when all four are there. In a
    // 1280x720 window, 0.5,0.5,0.5,0.8 presses at (640, 360) on frame 10, passes (640, 468) on
    // frame 20 and stops at (640, 576) on frame 30.
    cli.add_option("--touch", o.touch,
                   "Hold a finger from frame 10: X,Y or X,Y,X2,Y2 in screen fractions from the bottom left")
        ->delimiter(',')
        ->expected(2, 4);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help by throwing, with exit code 0. That stays a success, while its
        // various error codes all become kUsageError.
        int code = cli.exit(e);  // prints the help, or the message and a hint
        return code == 0 ? 0 : kUsageError;
    }
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    // The chain stops at the first bad option, so only one message is printed. --level starts at 1
    // because 0 in the options means "where the progress is"; RunGameApp subtracts 1 before asking
    // for the level.
    bool ok = Whole("--frames", frames, 0, kIntMax, o.frames) &&
              Whole("--seed", seed, 0, std::numeric_limits<uint32_t>::max(), o.seed) &&
              Whole("--runs", runs, 0, kIntMax, o.runs) && Whole("--level", level, 1, 1000000, o.level) &&
              Whole("--width", width, 1, 16384, o.width) && Whole("--height", height, 1, 16384, o.height) &&
              Seconds("--fixed-dt", fixedDt, 0.0, false, 1.0, o.fixedFrameTime) &&
              Seconds("--warp", warp, 0.0, true, 86400.0, o.warp);
    if (!ok) return kUsageError;
    // Comes after all the checks, so help and usage errors leave without it, and before the game
    // loop starts.
    engine::QuitSignals::Install();
    return RunGameApp(o);
}
