#pragma once
// A TrueType face rasterised on demand into shared glyph atlases in UITextureStore. Metrics are
// exact at every size; bitmaps come from a few fixed raster sizes and are scaled to the size
// asked for, so best-fit text does not fill the atlas with one copy per size.
//
// Glyph indices, advances and kerning pairs are cached per face for the characters actually
// used, so measuring and laying out text does not search the font's tables per character. The
// caches are bounded: Latin-1 in flat tables, other characters in maps that are emptied when full.
//
// "Arial.ttf" (and "Arial", "LiberationSans") resolve to Liberation Sans, which has the same
// metrics; other names are font files under the resource folder or absolute paths.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/FontStyle.h"

namespace engine {

struct GlyphInfo {
    int texture = 0;  // atlas page, UITextureStore id
    Vector2 uvMin;    // lower-left texture coordinate
    Vector2 uvMax;    // upper-right texture coordinate
    Vector2 boxMin;   // bitmap box relative to the pen on the baseline, y up, at the raster size
    Vector2 boxMax;
    float rasterSize = 0;  // pixel size the bitmap was made at
    bool empty = true;     // nothing to draw (space)
};

class Font {
public:
    // The face for a font name and style; never null. An unusable face draws nothing (the error
    // is logged once).
    static Font* Get(const std::string& name, FontStyle style = FontStyle::Normal);

    bool valid() const { return m_valid; }
    const std::string& path() const { return m_path; }

    // Vertical metrics for a font size (em size in pixels/units), y up: ascent > 0, descent < 0.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const {
        if (codepoint < kFlat && m_flatKnown.test(codepoint))
            return static_cast<float>(m_flatMetrics[codepoint].advance) * Scale(size);
        return AdvanceSlow(codepoint, size);
    }
    float Kerning(uint32_t left, uint32_t right, float size) const {
        if (left < kFlatKerning && right < kFlatKerning && !m_flatKerning.empty()) {
            int16_t k = m_flatKerning[left * kFlatKerning + right];
            if (k != kUnknownKerning) return static_cast<float>(k) * Scale(size);
        }
        return KerningSlow(left, right, size);
    }
    bool HasGlyph(uint32_t codepoint) const;
    // The glyph bitmap for drawing at `size` (rasterised on first use).
    const GlyphInfo& Glyph(uint32_t codepoint, float size);

    // Upper bounds of the caches for characters outside the flat tables (entries).
    static constexpr size_t kMaxCachedGlyphs = 4096;
    static constexpr size_t kMaxCachedKerningPairs = 16384;

    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    bool Load(const std::string& path);
    // The same division stb makes, so cached and uncached metrics agree to the bit.
    float Scale(float size) const { return m_valid ? size / static_cast<float>(m_unitsPerEm) : 0.0f; }
    float AdvanceSlow(uint32_t codepoint, float size) const;
    float KerningSlow(uint32_t left, uint32_t right, float size) const;
    static int RasterSizeFor(float size);
    static int RasterSlot(int rasterSize);

    struct GlyphMetrics {
        int index = 0;    // glyph index in the face (0: missing)
        int advance = 0;  // advance width, font units
    };
    const GlyphMetrics& Metrics(uint32_t codepoint) const;
    int KerningUnits(uint32_t left, uint32_t right) const;
    GlyphInfo Rasterise(uint32_t codepoint, int rasterSize);

    struct Page {
        int texture = 0;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // packing cursor (rows top-down)
    };

    std::string m_path;
    bool m_valid = false;
    std::vector<unsigned char> m_data;                 // the whole font file
    std::shared_ptr<void> m_info;                      // stbtt_fontinfo (kept opaque here)
    int m_ascent = 0, m_descent = 0, m_lineGap = 0;    // font units
    int m_unitsPerEm = 0;                              // em square, font units
    std::unordered_map<uint64_t, GlyphInfo> m_glyphs;  // (raster size << 32 | codepoint)
    std::vector<Page> m_pages;

    static constexpr uint32_t kFlat = 256;         // codepoints below this use the flat tables
    static constexpr uint32_t kFlatKerning = 128;  // pairs of codepoints below this use the flat table
    static constexpr int16_t kUnknownKerning = INT16_MIN;
    mutable std::array<GlyphMetrics, kFlat> m_flatMetrics{};            // by codepoint
    mutable std::bitset<kFlat> m_flatKnown;                             // entries of m_flatMetrics filled
    mutable std::unordered_map<uint32_t, GlyphMetrics> m_otherMetrics;  // by codepoint
    // Font units by left * kFlatKerning + right; kUnknownKerning until looked up. Made on first use.
    mutable std::vector<int16_t> m_flatKerning;
    mutable std::unordered_map<uint64_t, int> m_otherKerning;  // (left << 32 | right)
    // Bitmaps of the flat codepoints per raster size, pointing into m_glyphs (whose nodes stay put).
    std::vector<std::array<const GlyphInfo*, kFlat>> m_flatGlyphs;
};

}  // namespace engine
