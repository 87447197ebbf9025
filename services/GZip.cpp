#include "services/GZip.h"

#include <zlib.h>

namespace VTCore::SaveData {

namespace {
// zlib's window bits plus 16 selects the GZip wrapper instead of the zlib one.
constexpr int kGZipWindowBits = 15 + 16;

// One stream of each kind, reset between uses: setting one up allocates and clears a few hundred
// kilobytes, which would otherwise dominate saving a small bucket. Everything runs on the main thread.
struct Deflater {
    z_stream zs{};
    bool ready = false;
    Deflater() {
        ready = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGZipWindowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (ready) deflateEnd(&zs);
    }
};
struct Inflater {
    z_stream zs{};
    bool ready = false;
    Inflater() { ready = inflateInit2(&zs, kGZipWindowBits) == Z_OK; }
    ~Inflater() {
        if (ready) inflateEnd(&zs);
    }
};
}  // namespace

bool GZip::Compress(std::string_view bytes, std::string& out) {
    static thread_local Deflater d;
    if (!d.ready || deflateReset(&d.zs) != Z_OK) return false;
    z_stream& zs = d.zs;
    out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    out.resize(zs.total_out);
    return true;
}

bool GZip::Decompress(std::string_view bytes, std::string& out) {
    out.clear();
    static thread_local Inflater in;
    if (!in.ready || inflateReset(&in.zs) != Z_OK) return false;
    z_stream& zs = in.zs;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - zs.avail_out);
        if (out.size() > kMaxDecompressed) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Input ran out before the end of the member: truncated.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) rc = Z_DATA_ERROR;
    }
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace VTCore::SaveData
