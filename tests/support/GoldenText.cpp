/*
 * Compares a test's text description with a recorded file, or rewrites the file when the
 * environment asks for it. GoldenWindow uses the same switch, so one variable updates texts and
 * pictures alike.
 */
#include "support/GoldenText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace goldentest {

bool UpdatingGoldens() {
    const char* v = std::getenv("GT_UPDATE_GOLDENS");
    // Unset, empty and "0" mean compare; any other value, even "false", means rewrite.
    return v && *v && std::string(v) != "0";
}

void ExpectMatchesGoldenText(const std::filesystem::path& golden, const std::string& described) {
    if (UpdatingGoldens()) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden) << described;
        return;
    }
    std::ifstream in(golden);
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_TRUE(in) << golden << " is missing: run with GT_UPDATE_GOLDENS=1";
    std::stringstream recorded;
    recorded << in.rdbuf();
    if (recorded.str() == described) return;
    // The first differing line says more than two whole descriptions side by side.
    std::istringstream a(recorded.str()), b(described);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(a, la)), moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA) la = "(end)";
        if (!moreB) lb = "(end)";
        // Stopping when both have ended keeps the loop finite for texts that differ only in a
        // final newline, which getline does not show.
        if (la != lb || (!moreA && !moreB)) {
            ADD_FAILURE() << golden.filename() << " line " << line << " differs:\n recorded: " << la
                          << "\n now:      " << lb;
            return;
        }
    }
}

}  // namespace goldentest
