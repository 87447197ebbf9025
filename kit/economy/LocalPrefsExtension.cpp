/*
 * Converts longs to and from decimal text and bools to and from ints around PlayerPrefs, parsing
 * without exceptions so that malformed text becomes a number, not a failure.
 */
#include "kit/economy/LocalPrefsExtension.h"

#include <charconv>

#include "engine/platform/PlayerPrefs.h"

namespace VTGameplay {

int64_t LocalPrefsExtension::GetLong(const std::string& key, int64_t defaultValue) {
    std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    // Decimal digits with an optional sign, surrounding white space allowed; anything else is 0.
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand:
    // "+42" gives 42.
    if (*first == '+') ++first;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The parse must reach the end of the trimmed text, so "12abc" gives 0, not 12; a value beyond
    // 64 bits sets ec and also gives 0.
    if (ec != std::errc() || ptr != last) return 0;
    return value;
}

void LocalPrefsExtension::SetLong(const std::string& key, int64_t value) {
    engine::PlayerPrefs::SetString(key, std::to_string(value));
}

void LocalPrefsExtension::SetBool(const std::string& key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool LocalPrefsExtension::GetBool(const std::string& key, bool defaultValue) {
    // A stored integer other than 1, such as 2, reads as false.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace VTGameplay
