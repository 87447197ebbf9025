/*
 * Converts bytes to padded Base64 text and back, three bytes to four symbols. Both directions rest
 * on one alphabet: Encode indexes it, and Decode uses a reverse table built from it at compile
 * time, so the two cannot drift apart. No state is kept between calls.
 */
#include "services/Base64.h"

#include <array>

namespace VTCore::SaveData {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    // Zero cannot mean "not a symbol" because it is the value of 'A', so unused entries hold -1.
    // 'B' then maps to 1 and '/' to 63.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = MakeTable();
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from sign-extending over its
    // neighbours in n.
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" packs to 0x4D616E, whose 6-bit parts 19, 22, 5 and 46 give "TWFu".
        uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out.push_back(kAlphabet[n >> 18]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills only 8 of the 12 bits in two symbols; the rest are zero, so "M" becomes
        // "TQ==".
        uint32_t n = at(i) << 16;
        out.push_back(kAlphabet[n >> 18]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8;
        out.push_back(kAlphabet[n >> 18]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

// On failure the output may already hold the groups decoded before the bad character, so use it
// only when the result is true. Empty text succeeds with no bytes.
bool Base64::Decode(std::string_view text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    uint32_t quad[4];
    int filled = 0;
    int padding = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') continue;
        if (ch == '=') {
            // Padding only closes the last group, after at least two symbols.
            if (filled < 2) return false;
            ++padding;
            quad[filled++] = 0;
        } else {
            if (padding) return false;
            int8_t v = kTable[static_cast<unsigned char>(ch)];
            if (v < 0) return false;
            quad[filled++] = static_cast<uint32_t>(v);
        }
        if (filled == 4) {
            if (padding > 2) return false;
            uint32_t n = quad[0] << 18 | quad[1] << 12 | quad[2] << 6 | quad[3];
            bytes.push_back(static_cast<char>(n >> 16));
            if (padding < 2) bytes.push_back(static_cast<char>((n >> 8) & 0xFF));
            if (padding < 1) bytes.push_back(static_cast<char>(n & 0xFF));
            filled = 0;
            // With 3 here a later symbol fails the padding test, and a later "=" fails because the
            // new group is empty.
            if (padding) padding = 3;  // nothing may follow a padded group
        }
    }
    // A group left open, such as "TWE" without its "=", is an error.
    return filled == 0;
}

}  // namespace VTCore::SaveData
