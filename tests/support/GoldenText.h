#pragma once
// Golden descriptions: a test writes what it loaded as text and compares it with a committed file.
// GT_UPDATE_GOLDENS=1 writes the text as the new golden instead (an intended change).
#include <filesystem>
#include <string>

namespace goldentest {

// Whether this run rewrites goldens rather than comparing with them.
bool UpdatingGoldens();

// Fails the current test at the first line where `described` and the golden file differ (or if the
// file is missing); with GT_UPDATE_GOLDENS=1 writes `described` to the file instead.
void ExpectMatchesGoldenText(const std::filesystem::path& golden, const std::string& described);

}  // namespace goldentest
