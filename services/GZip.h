#pragma once
// GZip (RFC 1952) through zlib: the compression of each stored bucket's table.
#include <string>
#include <string_view>

namespace VTCore::SaveData {

class GZip {
public:
    // False when zlib refuses (out of memory).
    static bool Compress(std::string_view bytes, std::string& out);
    // False when `bytes` is not one complete GZip member with a matching checksum.
    static bool Decompress(std::string_view bytes, std::string& out);
};

}  // namespace VTCore::SaveData
