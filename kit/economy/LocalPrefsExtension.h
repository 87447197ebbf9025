#pragma once
// 64-bit and boolean values in the local preferences store: a long is kept as decimal text, a
// bool as the integer 1 or 0.
#include <cstdint>
#include <string>

namespace VTGameplay {

class LocalPrefsExtension {
public:
    // Missing or empty text: `defaultValue`; text that is not a decimal 64-bit integer: 0.
    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    static void SetLong(const std::string& key, int64_t value);
    static void SetBool(const std::string& key, bool value);
    // The stored integer (default 1 or 0 from `defaultValue`) equals 1.
    static bool GetBool(const std::string& key, bool defaultValue = false);

    LocalPrefsExtension() = delete;
};

}  // namespace VTGameplay
