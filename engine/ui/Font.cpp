/*
 * Loads TrueType faces, measures text with them and draws glyphs on demand into texture pages.
 * Font::Get maps a name and style to one cached face, and Load must succeed before the measuring
 * and glyph methods have data to read. Advances and kerning are cached in font units and scaled
 * when asked for, so one entry serves all text sizes. Glyph picks a raster size, checks its caches
 * and on a miss calls Rasterise, which packs the bitmap into the newest page and returns its
 * texture rectangle.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // empty texels around each glyph so neighbours never bleed in
// Must stay in ascending order, because RasterSizeFor takes the first entry that is large enough.
constexpr int kRasterSizes[] = {12, 16, 24, 32, 48, 64, 96, 128};

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsDefaultFamily(const std::string& name) {
    std::string n = Lower(name);
    return n.empty() || n == "arial" || n == "arial.ttf" || n == "liberationsans" || n == "liberation sans" ||
           n == "legacyruntime.ttf";
}

// The default family ships with the game (assets/Fonts, under its licence there).
std::string FamilyFile(FontStyle style) {
    // Indexed by the value of FontStyle, so the order must match that enum.
    static const char* const kSuffix[] = {"Regular", "Bold", "Italic", "BoldItalic"};
    std::string f = DataFolders::assets() + "/Fonts/LiberationSans-" + kSuffix[static_cast<int>(style)] + ".ttf";
    return AssetFiles::Exists(f) ? f : std::string();
}

std::string ResolveFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    if (fs::path(name).is_absolute()) {
        candidates.push_back(name);
    } else {
        std::string base = Sprite::resourceRoot() + "/" + name;
        // Tried in order: the name as given, then with .ttf added, then both again under Fonts.
        // The first file that exists wins.
        candidates = {base, base + ".ttf", Sprite::resourceRoot() + "/Fonts/" + name,
                      Sprite::resourceRoot() + "/Fonts/" + name + ".ttf"};
    }
    for (auto& c : candidates)
        if (AssetFiles::Exists(c)) return c;
    return {};
}

}  // namespace

Font* Font::Get(const std::string& name, FontStyle style) {
    // Faces live for the whole process: their atlas pages may be drawn by any world.
    static auto& cache = *new std::map<std::pair<std::string, int>, std::unique_ptr<Font>>();
    // The key ignores letter case, but the file search uses the name as given. For a named font
    // the style does not affect which file is chosen; it only separates the cache entries.
    auto key = std::make_pair(Lower(name), static_cast<int>(style));
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();

    std::string file;
    if (!IsDefaultFamily(name)) {
        file = ResolveFile(name);
        if (file.empty()) Debug::LogWarning("Font '" + name + "' not found; using Liberation Sans");
    }
    if (file.empty()) file = FamilyFile(style);
    // A missing bold or italic face falls back to the regular one.
    if (file.empty()) file = FamilyFile(FontStyle::Normal);

    auto font = std::make_unique<Font>();
    if (file.empty())
        Debug::LogError("No font file for '" + name + "' (assets/Fonts is missing); text will not show");
    else
        font->Load(file);
    Font* raw = font.get();
    // A face that failed to load is cached too, so the error is logged once and later calls get
    // the same font, which draws nothing.
    cache[key] = std::move(font);
    return raw;
}

Font::~Font() {
    for (auto& p : m_pages) UITextureStore::Release(p.texture);
}

bool Font::Load(const std::string& path) {
    m_path = path;
    std::optional<std::string> bytes = AssetFiles::Read(path);
    if (bytes) m_data.assign(bytes->begin(), bytes->end());
    auto info = std::make_shared<stbtt_fontinfo>();
    // An unreadable or empty file gives -1 and so takes the same error path as a file of the wrong
    // format.
    int offset = m_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(m_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), m_data.data(), offset)) {
        Debug::LogError("Font file '" + path + "' is not a TrueType font; text will not show");
        m_data.clear();
        return false;
    }
    stbtt_GetFontVMetrics(info.get(), &m_ascent, &m_descent, &m_lineGap);
    // The em size stb's scale divides by (its ScaleForMappingEmToPixels reads the same field).
    m_unitsPerEm = (info->data[info->head + 18] << 8) | info->data[info->head + 19];
    // Scaling divides by this value, so zero is refused. The two bytes are big-endian: 0x08 0x00
    // gives 2048.
    if (m_unitsPerEm == 0) {
        Debug::LogError("Font file '" + path + "' has no em size; text will not show");
        m_data.clear();
        return false;
    }
    // stb's info keeps pointers into m_data instead of a copy, so m_data must not be changed or
    // freed while the font is valid.
    m_info = info;
    m_valid = true;
    return true;
}

// Reads m_info unchecked, so callers test m_valid first. For code points from kFlat up the
// reference lasts only until a later call empties the full cache, so copy what you need.
const Font::GlyphMetrics& Font::Metrics(uint32_t cp) const {
    auto* info = static_cast<const stbtt_fontinfo*>(m_info.get());
    auto lookUp = [&] {
        GlyphMetrics m;
        m.index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
        int lsb = 0;
        stbtt_GetGlyphHMetrics(info, m.index, &m.advance, &lsb);
        return m;
    };
    if (cp < kFlat) {
        if (!m_flatKnown.test(cp)) {
            m_flatMetrics[cp] = lookUp();
            m_flatKnown.set(cp);
        }
        return m_flatMetrics[cp];
    }
    if (auto it = m_otherMetrics.find(cp); it != m_otherMetrics.end()) return it->second;
    if (m_otherMetrics.size() >= kMaxCachedGlyphs) m_otherMetrics.clear();
    return m_otherMetrics.emplace(cp, lookUp()).first->second;
}

int Font::KerningUnits(uint32_t a, uint32_t b) const {
    auto* info = static_cast<const stbtt_fontinfo*>(m_info.get());
    auto lookUp = [&] { return stbtt_GetGlyphKernAdvance(info, Metrics(a).index, Metrics(b).index); };
    if (a < kFlatKerning && b < kFlatKerning) {
        // The table is created on the first small pair, so a font that never needs kerning pays no
        // memory for it.
        if (m_flatKerning.empty()) m_flatKerning.assign(kFlatKerning * kFlatKerning, kUnknownKerning);
        int16_t& k = m_flatKerning[a * kFlatKerning + b];
        if (k != kUnknownKerning) return k;
        // Kerning values are 16-bit in the font; one equal to the marker is looked up each time.
        int v = lookUp();
        if (v > kUnknownKerning && v <= INT16_MAX) k = static_cast<int16_t>(v);
        return v;
    }
    // The order of the pair is part of the key, since kerning for (a, b) can differ from (b, a).
    uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    if (auto it = m_otherKerning.find(key); it != m_otherKerning.end()) return it->second;
    if (m_otherKerning.size() >= kMaxCachedKerningPairs) m_otherKerning.clear();
    return m_otherKerning.emplace(key, lookUp()).first->second;
}

float Font::Ascent(float size) const { return static_cast<float>(m_ascent) * Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(m_descent) * Scale(size); }
// The descent is normally negative, so subtracting it adds height: 900, -200 and a gap of 30 give
// 1130 font units.
float Font::LineHeight(float size) const { return static_cast<float>(m_ascent - m_descent + m_lineGap) * Scale(size); }

float Font::AdvanceSlow(uint32_t cp, float size) const {
    if (!m_valid) return 0.0f;
    return static_cast<float>(Metrics(cp).advance) * Scale(size);
}

float Font::KerningSlow(uint32_t a, uint32_t b, float size) const {
    if (!m_valid) return 0.0f;
    return static_cast<float>(KerningUnits(a, b)) * Scale(size);
}

// stb returns index 0 for a character the font does not have.
bool Font::HasGlyph(uint32_t cp) const { return m_valid && Metrics(cp).index != 0; }

int Font::RasterSizeFor(float size) {
    for (int s : kRasterSizes)
        if (static_cast<float>(s) >= size) return s;
    // Text above the largest size uses that one and is enlarged: 13 gives 16, but 200 gives 128.
    return kRasterSizes[std::size(kRasterSizes) - 1];
}

int Font::RasterSlot(int raster) {
    for (size_t k = 0; k < std::size(kRasterSizes); ++k)
        if (kRasterSizes[k] == raster) return static_cast<int>(k);
    return 0;
}

const GlyphInfo& Font::Glyph(uint32_t cp, float size) {
    static const GlyphInfo kNone;
    if (!m_valid) return kNone;
    int raster = RasterSizeFor(size);
    const GlyphInfo** flat = nullptr;
    if (cp < kFlat) {
        if (m_flatGlyphs.empty()) m_flatGlyphs.resize(std::size(kRasterSizes), {});
        // Small code points keep a direct pointer per raster size, which skips the map lookup on
        // later calls.
        flat = &m_flatGlyphs[RasterSlot(raster)][cp];
        if (*flat) return **flat;
    }
    uint64_t key = (static_cast<uint64_t>(raster) << 32) | cp;
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) it = m_glyphs.emplace(key, Rasterise(cp, raster)).first;
    // The pointer aims into m_glyphs, so entries must keep their address and must not be erased
    // while the flat table is in use.
    if (flat) *flat = &it->second;
    return it->second;
}

GlyphInfo Font::Rasterise(uint32_t cp, int raster) {
    auto* info = static_cast<const stbtt_fontinfo*>(m_info.get());
    GlyphInfo g;
    g.rasterSize = static_cast<float>(raster);
    float scale = Scale(static_cast<float>(raster));
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(info, scale, scale, static_cast<int>(cp), &w, &h, &xoff, &yoff);
    // A space has an advance but no pixels. It returns without a texture, and Glyph caches that
    // result, so it is not tried again.
    if (!bitmap || w <= 0 || h <= 0) {
        if (bitmap) stbtt_FreeBitmap(bitmap, nullptr);
        return g;
    }
    int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    // With the padding on both sides, a bitmap may be at most 1022 texels wide or high to fit a
    // page.
    if (pw > kPageSize || ph > kPageSize) {
        stbtt_FreeBitmap(bitmap, nullptr);
        return g;
    }
    // Shelf packing: fill rows left to right, open a new row or page when full.
    Page* page = m_pages.empty() ? nullptr : &m_pages.back();
    // At shelfX 1010 a 20-texel glyph would end at 1030, past 1024, so a new row starts below the
    // tallest glyph of this one.
    if (page && page->shelfX + pw > page->width) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    // Only the newest page is ever filled; gaps left in older pages are not used again.
    if (!page || page->shelfY + ph > page->height) {
        Page p;
        p.width = p.height = kPageSize;
        std::vector<uint8_t> rgba(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        // Colour is white throughout and only alpha carries the glyph, so filtering at its edges
        // brings in no dark fringe.
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
        p.texture = UITextureStore::Create(kPageSize, kPageSize, std::move(rgba));
        m_pages.push_back(p);
        // push_back may move the pages, so the pointer is taken again.
        page = &m_pages.back();
    }
    int x = page->shelfX + kPadding, y = page->shelfY + kPadding;  // top-down texel of the bitmap's corner
    if (UITexture* tex = UITextureStore::Get(page->texture)) {
        // With y = 1 the top bitmap row goes to stored row 1022 of 1024. The + 3 selects the alpha
        // byte.
        for (int row = 0; row < h; ++row) {
            // The store keeps rows bottom-up.
            size_t dst = (static_cast<size_t>(page->height - 1 - (y + row)) * page->width + x) * 4 + 3;
            for (int col = 0; col < w; ++col) tex->rgba[dst + static_cast<size_t>(col) * 4] = bitmap[row * w + col];
        }
        ++tex->version;
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    page->shelfX += pw;
    // The row is as tall as its tallest glyph, which sets where the next row begins.
    page->shelfHeight = std::max(page->shelfHeight, ph);

    g.texture = page->texture;
    g.empty = false;
    float fw = static_cast<float>(page->width), fh = static_cast<float>(page->height);
    // The page is packed from the top down but v runs upwards, hence the flip. A 10x12 glyph at
    // (1, 1) spans v from 1 - 13/1024 to 1 - 1/1024.
    g.uvMin = {x / fw, 1.0f - (y + h) / fh};
    g.uvMax = {(x + w) / fw, 1.0f - y / fh};
    // stb's offsets are y-down from the baseline.
    g.boxMin = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    g.boxMax = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
    return g;
}

}  // namespace engine
