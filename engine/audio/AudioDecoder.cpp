/*
 * Decodes WAV and Ogg Vorbis bytes held in memory into interleaved floats, and resamples such
 * floats to another rate. Decode looks at the signature and passes the buffer to DecodeWav or
 * DecodeOgg. The WAV path walks the chunks first and converts samples only after the format has
 * been checked; the Ogg path lets libvorbisfile pull bytes through the MemoryStream callbacks and
 * gathers its output block by block. Both fill the result only once their checks have passed, so a
 * false return leaves it untouched and puts the reason in the error string.
 */
#include "engine/audio/AudioDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Builds the value byte by byte, lowest first, so neither alignment nor the host's byte order
// matters. The caller must know that the bytes are there.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxRate = 768000;
// Every clip is resampled to 44.1 kHz at load: a few thousand frames at 1 Hz would become hours.
constexpr uint32_t kMinRate = 1000;

// Relies on DecodeWav having checked the pair of format and bits: a float that is not 32-bit is
// read as 64-bit, and a PCM width not listed is read as 32-bit. Infinities and NaN become 0, since
// a NaN would spread through any sum it enters.
float ReadSample(const uint8_t* p, uint16_t format, uint16_t bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            // Copied rather than cast, because a sample can start at an unaligned address.
            std::memcpy(&f, p, 4);
            return std::isfinite(f) ? f : 0.0f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of a 32-bit word so that the shift back down by 8
            // extends the sign. Bytes 00 00 80 become 0x80000000, then -8388608, which is -1.0
            // after the division.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >>
                        8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}

}  // namespace

bool AudioDecoder::Decode(const uint8_t* data, size_t size, Result& out, std::string& error) {
    // The size tests come first so that memcmp stays inside a short buffer. Bytes 4 to 7 hold the
    // RIFF size and are skipped.
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return DecodeWav(data, size, out, error);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return DecodeOgg(data, size, out, error);
    error = "not a WAV or OGG file";
    return false;
}

bool AudioDecoder::DecodeWav(const uint8_t* data, size_t size, Result& out, std::string& error) {
    // Repeats Decode's test because this method is public and can be called directly.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    bool truncated = false;

    // Chunks follow the 12-byte header; the RIFF size field is not trusted, the buffer's end is.
    size_t pos = 12;
    // The condition guarantees a whole 8-byte chunk header, so body is at most size and the
    // subtraction for available cannot wrap.
    while (pos + 8 <= size) {
        const uint8_t* id = data + pos;
        size_t chunk = U32(data + pos + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // The declared length and the bytes present are both tested: a chunk can claim 16
            // bytes and still run off the end of the buffer.
            if (chunk < 16 || available < 16) {
                error = "format chunk too short";
                return false;
            }
            const uint8_t* f = data + body;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                if (chunk < 40 || available < 40) {
                    error = "extensible format chunk too short";
                    return false;
                }
                format = U16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Only remembered here and converted after the loop, so the data chunk may come before
            // the format chunk. If there are several, the last one counts.
            samples = data + body;
            sampleBytes = chunk;
            if (chunk > available) {
                sampleBytes = available;
                truncated = true;
            }
        }
        // A chunk that overruns the buffer has no successor. Leaving here also keeps the sum on
        // the next line from overflowing.
        if (chunk > available) break;
        // With body at 20 and a chunk of 5 bytes, the next header is at 26. The result can be one
        // past the end, which just ends the loop.
        pos = body + chunk + (chunk & 1);  // chunks are padded to an even size
    }

    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!samples) {
        error = "no data chunk";
        return false;
    }
    bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcmOk && !floatOk) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || channels > 2) {
        error = "only mono and stereo are supported, not " + std::to_string(channels) + " channels";
        return false;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        error = "sample rate " + std::to_string(rate) + " Hz is out of range";
        return false;
    }
    // Stereo 24-bit needs at least 6 bytes per block. A larger block is accepted as padding, while
    // a block size of 0 is refused here, before it is used as a divisor.
    size_t minAlign = static_cast<size_t>(channels) * (bits / 8);
    if (blockAlign < minAlign) {
        error = "block size " + std::to_string(blockAlign) + " is too small for the format";
        return false;
    }

    // Rounds down, so a partial last frame is dropped: 10 bytes in blocks of 4 give 2 frames.
    size_t frames = sampleBytes / blockAlign;
    // Checked before the resize so that it bounds the allocation. At the highest rate the cap is
    // 600 * 768,000 = 460,800,000 frames, which still fits the int in the result.
    if (frames > static_cast<size_t>(kMaxSeconds) * rate) {
        error = "longer than " + std::to_string(kMaxSeconds) + " s";
        return false;
    }
    out.samples.resize(frames * channels);
    size_t step = bits / 8;
    for (size_t i = 0; i < frames; ++i) {
        // Frames advance by the block size but channels by the sample size, so padding at the end
        // of a block is skipped.
        const uint8_t* frame = samples + i * blockAlign;
        for (size_t c = 0; c < channels; ++c)
            out.samples[i * channels + c] = ReadSample(frame + c * step, format, bits);
    }
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    out.frames = static_cast<int>(frames);
    if (truncated)
        out.warning = "the data chunk is cut short; playing the " + std::to_string(frames) + " frames present";
    return true;
}

namespace {

// libvorbisfile reads through these callbacks from the file's bytes in memory.
struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Follows fread: it returns the number of whole items copied, and 0 at the end of the data. With
// 100 bytes left, a request for 8,192 one-byte items yields 100. The subtraction needs pos to be
// no larger than size, which StreamSeek maintains.
size_t StreamRead(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    size_t items = std::min(count, (m->size - m->pos) / size);
    std::memcpy(out, m->data + m->pos, items * size);
    m->pos += items * size;
    return items;
}

// Accepts targets from 0 up to and including size; anything else, or an unknown whence, returns -1
// and leaves the position alone. The offset is compared with the distances to both ends so that
// the addition cannot overflow. In 1,000 bytes, SEEK_END with -200 lands on 800.
int StreamSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                       : whence == SEEK_END ? static_cast<ogg_int64_t>(m->size)
                                            : -1;
    if (base < 0 || offset < -base || offset > static_cast<ogg_int64_t>(m->size) - base) return -1;
    m->pos = static_cast<size_t>(base + offset);
    return 0;
}

long StreamTell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

// A Vorbis packet of at least one byte (plus its lacing byte) yields at most 4,096 frames, so a
// stream cannot honestly decode to more than 2,048 frames per byte of file: this bounds what a
// lying file can make us allocate.
constexpr size_t kMaxFramesPerByte = 2048;

}  // namespace

bool AudioDecoder::DecodeOgg(const uint8_t* data, size_t size, Result& out, std::string& error) {
    MemoryStream stream{data, size, 0};
    OggVorbis_File vf;
    // The null entry is the close callback: the bytes belong to the caller, so ov_clear has
    // nothing to close.
    const ov_callbacks callbacks{StreamRead, StreamSeek, nullptr, StreamTell};
    // After a successful open, each way out of this method must call ov_clear to free the
    // decoder's state.
    if (int code = ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks); code < 0) {
        error = "not a decodable Ogg Vorbis stream (headers refused, code " + std::to_string(code) + ")";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 0;
    const long rate = info ? info->rate : 0;
    if (channels < 1 || channels > 2 || rate < static_cast<long>(kMinRate) || rate > static_cast<long>(kMaxRate)) {
        ov_clear(&vf);
        error = "unsupported Ogg Vorbis layout (" + std::to_string(channels) + " channels, " + std::to_string(rate) +
                " Hz)";
        return false;
    }
    // The smaller limit wins: 10,000 bytes at 44,100 Hz allow 20,480,000 frames by file size
    // against 26,460,000 by duration.
    const size_t maxFrames =
        std::min(size * kMaxFramesPerByte, static_cast<size_t>(kMaxSeconds) * static_cast<size_t>(rate));
    // The length in the last page's header is only a hint; the cap above holds whatever it says.
    const ogg_int64_t declared = ov_pcm_total(&vf, -1);
    std::vector<float> samples;
    // Reserving only saves regrowth. A negative total is an error code and is ignored, as the loop
    // finds the real length.
    if (declared > 0)
        samples.reserve(std::min(static_cast<size_t>(declared), maxFrames) * static_cast<size_t>(channels));
    size_t frames = 0;
    int link = -1;
    while (true) {
        float** pcm = nullptr;
        // Returns up to 4,096 frames as one array per channel. The arrays belong to the library
        // and hold only until the next call, so they are copied out below.
        long n = ov_read_float(&vf, &pcm, 4096, &link);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap or damaged page: decoding resumes after it
        if (n < 0) {
            ov_clear(&vf);
            error = "the Ogg Vorbis stream is damaged (code " + std::to_string(n) + ")";
            return false;
        }
        // Ogg files can chain several streams, each with its own layout. The result has room for
        // one channel count and one rate, so a differing link ends the decode.
        const vorbis_info* now = ov_info(&vf, link);
        if (!now || now->channels != channels || now->rate != rate) {
            ov_clear(&vf);
            error = "the Ogg Vorbis stream changes its channels or rate part-way";
            return false;
        }
        // Must come before the resize, so that an overlong stream is refused without growing the
        // buffer further.
        if (frames + static_cast<size_t>(n) > maxFrames) {
            ov_clear(&vf);
            error = "the Ogg Vorbis stream decodes to more than " + std::to_string(maxFrames) +
                    " frames (longer than " + std::to_string(kMaxSeconds) + " s or more than the file can hold)";
            return false;
        }
        samples.resize((frames + static_cast<size_t>(n)) * static_cast<size_t>(channels));
        float* dst = samples.data() + frames * static_cast<size_t>(channels);
        for (int c = 0; c < channels; ++c) {
            const float* src = pcm[c];
            for (long i = 0; i < n; ++i) {
                // A damaged packet can decode to anything; keep what reaches the mixer in range.
                const float v = src[i];
                // NaN fails each comparison and ends up as 0, while 1.7 becomes 1 and -3 becomes
                // -1.
                dst[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                    v >= -1.0f && v <= 1.0f ? v : (v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : 0.0f));
            }
        }
        frames += static_cast<size_t>(n);
    }
    ov_clear(&vf);
    // Unlike a WAV with an empty data chunk, an Ogg stream with no frames is an error.
    if (frames == 0) {
        error = "the Ogg Vorbis stream holds no audio";
        return false;
    }
    out.samples = std::move(samples);
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    out.frames = static_cast<int>(frames);
    return true;
}

// Gives each output frame a blend of the two source frames around its position. Both rates must be
// positive. Equal rates or empty input return a plain copy.
std::vector<float> AudioDecoder::Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate) {
    if (fromRate == toRate || samples.empty() || channels < 1) return samples;
    size_t frames = samples.size() / static_cast<size_t>(channels);
    // Calculated in double so that the product cannot overflow: 1,000 frames from 22,050 to 44,100
    // Hz give 2,000. A single frame at 96,000 Hz would round down to none, so the result is raised
    // to 1.
    size_t outFrames = static_cast<size_t>(static_cast<double>(frames) * toRate / fromRate);
    if (outFrames == 0) outFrames = 1;
    std::vector<float> out(outFrames * static_cast<size_t>(channels));
    double step = static_cast<double>(fromRate) / toRate;
    for (size_t i = 0; i < outFrames; ++i) {
        // Multiplied afresh for each frame rather than summed, so rounding errors do not build up
        // over a long clip.
        double src = static_cast<double>(i) * step;
        size_t i0 = static_cast<size_t>(src);
        // With a step of 0.5, output frame 3 sits at 1.5 and averages source frames 1 and 2. At
        // the end there is no next frame, so i1 falls back to i0 and the last value is held.
        if (i0 >= frames) i0 = frames - 1;
        size_t i1 = i0 + 1 < frames ? i0 + 1 : i0;
        float frac = static_cast<float>(src - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c) {
            float a = samples[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            float b = samples[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = a + (b - a) * frac;
        }
    }
    return out;
}

}  // namespace engine
