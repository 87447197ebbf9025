#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding), as the stored buckets carry it.
#include <string>
#include <string_view>

namespace VTCore::SaveData {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // False when the text is not padded Base64 of the standard alphabet (whitespace is skipped).
    static bool Decode(std::string_view text, std::string& bytes);
};

}  // namespace VTCore::SaveData
