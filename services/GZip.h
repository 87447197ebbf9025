#pragma once
// GZip (RFC 1952) through zlib: the compression of each stored bucket's table.
#include <string>
#include <string_view>

namespace VTCore::SaveData {

class GZip {
public:
    // False when zlib refuses (out of memory).
    static bool Compress(std::string_view bytes, std::string& out);
    // A bucket's table is kilobytes; a stored text that inflates past this is hostile (deflate
    // reaches about 1,000:1) and is refused rather than exhausting memory.
    static constexpr size_t kMaxDecompressed = size_t{64} << 20;

    // False when `bytes` is not one complete GZip member with a matching checksum, or inflates
    // to more than kMaxDecompressed bytes.
    static bool Decompress(std::string_view bytes, std::string& out);
};

}  // namespace VTCore::SaveData
