/*
 * Turns a tagged UTF-8 string into positioned glyph quads, or just into its measured size. Parsing
 * resolves tags into one styled character each, LayOut gives those characters pen positions and
 * splits them into lines, and Populate picks a size, drops lines that do not fit and emits quads
 * around the pivot. Measuring and drawing share per-thread scratch memory, which remembers the
 * last parse and an unwrapped layout of it. The parse must therefore be brought up to date before
 * the scratch layout is asked for.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/ui/Font.h"

namespace engine {

namespace {

// Reads one code point at i and moves i past it. A bad lead byte or a broken sequence gives U+FFFD
// and moves on by a single byte, so the caller's loop makes progress on malformed input.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; then 3 << 6 | 0x29 gives 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

// Names match exactly, including case; out is left untouched when the name is unknown.
bool NamedColor(const std::string& name, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"navy", {0, 0, 0.5f, 1}},
        {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"teal", {0, 0.5f, 0.5f, 1}},
        {"maroon", {0.5f, 0, 0, 1}},
        {"olive", {0.5f, 0.5f, 0, 1}},
        {"darkblue", {0, 0, 0.545f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    };
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Tags can add bold or italic to the base style but not take them away.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return b && i ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
}

}  // namespace

// Parses as TextGenerator::ParseInto does, noting the byte offset after each character.
static void ParseWithEnds(const std::string& text, const TextGenerationSettings& s,
                          std::vector<TextGenerator::StyledChar>& out, std::vector<size_t>* byteEnds);

namespace {

// The faces of one font name by style, looked up once per layout rather than per character.
class Faces {
public:
    explicit Faces(const std::string& name) : m_name(name) {}
    Font* operator()(FontStyle style) {
        Font*& f = m_faces[static_cast<int>(style) & 3];
        if (!f) f = Font::Get(m_name, style);
        return f;
    }

private:
    // Held by reference, so the string must outlive this object.
    const std::string& m_name;
    Font* m_faces[4] = {};
};

// A finished line; its width leaves out trailing spaces, and height and ascent are the largest of
// its runs.
struct Line {
    int begin = 0, end = 0;  // characters [begin, end)
    float width = 0, height = 0, ascent = 0;
};

// The per-character vectors run parallel to the parsed characters, while lines refer to them by
// index.
struct Layout {
    std::vector<Line> lines;
    std::vector<float> x;        // pen position per character, from the line start
    std::vector<float> size;     // font size per character
    std::vector<float> advance;  // advance width per character at its size
    float totalHeight = 0;
    float maxWidth = 0;
    bool brokeWord = false;  // a word was split because it alone is wider than the line
};

// Lays out into `L`, reusing its memory: a counter whose text changes every frame allocates nothing.
void LayOut(Layout& L, const std::vector<TextGenerator::StyledChar>& chars, float base, const TextGenerationSettings& s,
            float wrapWidth) {
    L.lines.clear();
    L.totalHeight = 0;
    L.maxWidth = 0;
    L.brokeWord = false;
    int n = static_cast<int>(chars.size());
    // Newlines are not placed, so they keep a zero position and advance.
    L.x.assign(n, 0.0f);
    L.size.assign(n, base);
    L.advance.assign(n, 0.0f);
    Faces faces(s.font);
    Font* baseFont = faces(s.fontStyle);
    auto finish = [&](int begin, int end) {
        Line line;
        line.begin = begin;
        line.end = end;
        // Runs of one face and size share their vertical metrics.
        FontStyle runStyle = FontStyle::Normal;
        // No real size is negative, so the first character always loads its metrics.
        float runSize = -1;
        for (int k = begin; k < end; ++k) {
            if (L.size[k] != runSize || chars[k].style != runStyle) {
                runStyle = chars[k].style;
                runSize = L.size[k];
                Font* f = faces(runStyle);
                line.height = std::max(line.height, f->LineHeight(runSize));
                line.ascent = std::max(line.ascent, f->Ascent(runSize));
            }
            // Spaces add nothing by themselves, so those at the end of a line do not shift centred
            // or right-aligned text.
            if (chars[k].codepoint != ' ') line.width = std::max(line.width, L.x[k] + L.advance[k]);
        }
        // A line without characters, such as the one between two newlines, takes its height from
        // the base font.
        if (line.height == 0) {
            line.height = baseFont->LineHeight(base);
            line.ascent = baseFont->Ascent(base);
        }
        L.lines.push_back(line);
    };
    int begin = 0, lastSpace = -1;
    float pen = 0;
    for (int i = 0; i < n; ++i) {
        const auto& c = chars[i];
        if (c.codepoint == '\n') {
            finish(begin, i);
            begin = i + 1;
            pen = 0;
            lastSpace = -1;
            continue;
        }
        float size = base * c.sizeScale;
        L.size[i] = size;
        Font* f = faces(c.style);
        float advance = f->Advance(c.codepoint, size);
        // Kerning applies between neighbours of the same style and scale, and not across a line
        // start.
        if (i > begin && chars[i - 1].style == c.style && chars[i - 1].sizeScale == c.sizeScale)
            pen += f->Kerning(chars[i - 1].codepoint, c.codepoint, size);
        // A space never forces a break, so it may hang past the edge. Requiring i > begin leaves
        // at least one character on each line broken here, which keeps the loop moving even at a
        // wrap width of zero.
        if (wrapWidth >= 0 && c.codepoint != ' ' && i > begin && pen + advance > wrapWidth + 1e-3f) {
            if (lastSpace >= begin) {
                // Break after the last space and lay the word out again on the next line.
                finish(begin, lastSpace);
                begin = lastSpace + 1;
                // The loop's ++i then lands on begin. With advances of 10, no kerning and a width
                // of 45, "ab cd" overflows at d (40 + 10): the first line is [0, 2), and c is
                // placed again at 0.
                i = lastSpace;
            } else {
                L.brokeWord = true;
                finish(begin, i);
                begin = i;
                // Cancels the loop's ++i, so the character that did not fit is placed first on the
                // new line.
                --i;
            }
            pen = 0;
            lastSpace = -1;
            continue;
        }
        L.x[i] = pen;
        L.advance[i] = advance;
        pen += advance;
        if (c.codepoint == ' ') lastSpace = i;
    }
    // Runs even for empty text, so a layout has at least one line.
    finish(begin, n);
    for (size_t k = 0; k < L.lines.size(); ++k) {
        L.maxWidth = std::max(L.maxWidth, L.lines[k].width);
        // Spacing scales the step to the next line, so the last line counts unscaled: two lines of
        // height 20 at spacing 1.5 give 30 + 20 = 50.
        L.totalHeight += k + 1 < L.lines.size() ? L.lines[k].height * s.lineSpacing : L.lines[k].height;
    }
}

// Scratch memory of the one thread that lays text out, kept between calls.
struct Scratch {
    std::vector<TextGenerator::StyledChar> chars;
    Layout layout;
    // Best fit tries sizes here, so its trials do not overwrite the reusable layout above.
    Layout probe;
    // What `chars` was parsed from: a text is often measured (width, height) and then laid out.
    std::string parsedText;
    TextGenerationSettings parsedSettings;
    bool parsedValid = false;
    uint64_t parseGeneration = 0;  // counts parses, so a layout can name the parse it came from
    // What `layout` holds when it is an unwrapped layout of the current parse: a wrapped layout at a
    // width that no line of it reaches is the same layout, so measuring the height or laying the
    // text out for drawing can reuse it.
    struct {
        bool valid = false;
        uint64_t parse = 0;
        float base = 0;
        std::string font;
        float lineSpacing = 1;
    } unwrapped;
};
Scratch& TheScratch() {
    static thread_local Scratch scratch;
    return scratch;
}

// The settings that change what parsing gives.
bool SameParse(const TextGenerationSettings& a, const TextGenerationSettings& b) {
    // The font size matters because size tags are stored as ratios to it. The font name does not,
    // since faces are looked up during layout.
    return a.richText == b.richText && a.fontStyle == b.fontStyle && a.color == b.color && a.fontSize == b.fontSize;
}

// Returns the scratch characters themselves; the next parse of a different text on this thread
// overwrites them.
std::vector<TextGenerator::StyledChar>& ParseCached(const std::string& text, const TextGenerationSettings& s) {
    Scratch& w = TheScratch();
    if (!w.parsedValid || !SameParse(w.parsedSettings, s) || w.parsedText != text) {
        TextGenerator::ParseInto(text, s, w.chars);
        w.parsedText.assign(text);
        w.parsedSettings = s;
        w.parsedValid = true;
        ++w.parseGeneration;
    }
    return w.chars;
}

// Lays the current parse out into the scratch layout, reusing the unwrapped layout it holds when
// wrapping at `wrap` would change nothing.
void LayOutScratch(const TextGenerationSettings& s, float base, float wrap) {
    Scratch& w = TheScratch();
    auto& u = w.unwrapped;
    // The parse number stands for text and style, so only what LayOut reads besides the characters
    // is compared one by one.
    const bool same =
        u.valid && u.parse == w.parseGeneration && u.base == base && u.lineSpacing == s.lineSpacing && u.font == s.font;
    if (same && (wrap < 0 || w.layout.maxWidth <= wrap + 1e-3f)) return;  // as WrapKeepsLines
    LayOut(w.layout, w.chars, base, s, wrap);
    // A wrapped layout replaces the unwrapped one, so the record must be dropped or a later call
    // would reuse the wrong lines.
    u.valid = wrap < 0;
    if (u.valid) {
        u.parse = w.parseGeneration;
        u.base = base;
        u.lineSpacing = s.lineSpacing;
        u.font = s.font;
    }
}

// Negative means no wrapping. A zero or negative rectangle width becomes 0, which still wraps,
// down to one character per line.
float WrapWidth(const TextGenerationSettings& s) {
    return s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(0.0f, s.generationExtents.x) : -1.0f;
}

}  // namespace

std::vector<TextGenerator::StyledChar> TextGenerator::Parse(const std::string& text, const TextGenerationSettings& s) {
    std::vector<StyledChar> out;
    ParseInto(text, s, out);
    return out;
}

void TextGenerator::ParseInto(const std::string& text, const TextGenerationSettings& s, std::vector<StyledChar>& out) {
    ParseWithEnds(text, s, out, nullptr);
}

// Walks the bytes once. Recognised tags change the running state and emit nothing; other text
// becomes characters stamped with the state at that point.
static void ParseWithEnds(const std::string& text, const TextGenerationSettings& s,
                          std::vector<TextGenerator::StyledChar>& out, std::vector<size_t>* byteEnds) {
    using StyledChar = TextGenerator::StyledChar;
    out.clear();
    if (byteEnds) byteEnds->clear();
    // Each character takes at least one byte, so this is enough room for all of them.
    out.reserve(text.size());
    int bold = 0, italic = 0;
    // Tag stacks, kept between calls so parsing allocates nothing once they have grown.
    static thread_local std::vector<Color> colors;
    static thread_local std::vector<float> sizes;
    colors.clear();
    sizes.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (s.richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // A '<' with no '>' within 64 bytes is ordinary text.
            if (close != std::string::npos && close - i <= 64) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                // Counters rather than flags let tags nest: in "<b><b>x</b>y</b>" the y is still
                // bold. A stray closing tag stops at zero.
                if (tag == "b")
                    ++bold;
                else if (tag == "/b")
                    bold = std::max(0, bold - 1);
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i")
                    italic = std::max(0, italic - 1);
                else if (tag == "/color") {
                    // A surplus closing tag is ignored but still hidden from the output.
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "/size") {
                    if (!sizes.empty()) sizes.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    // Strips one pair of matching quotes, so color="red" and color=red mean the
                    // same.
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    Color c;
                    // The condition covers both tests before the '?', so an empty value goes to
                    // NamedColor, which rejects it.
                    if (!v.empty() && v[0] == '#' ? Color::TryParseHtml(v.c_str(), c) : NamedColor(v, c))
                        colors.push_back(c);
                    else
                        known = false;
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    float px = std::strtof(tag.c_str() + 5, &end);
                    // The whole value must be a number, so "28px" is refused. With a font size of
                    // 14, size=28 pushes 2.0; keeping a ratio lets best fit scale tagged text
                    // along with the rest.
                    if (end && *end == '\0' && px > 0 && s.fontSize > 0)
                        sizes.push_back(px / static_cast<float>(s.fontSize));
                    else
                        known = false;
                } else {
                    // An unknown tag is not skipped: its '<' and what follows are shown as text.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        StyledChar c;
        c.codepoint = DecodeUtf8(text, i);
        // Dropped before anything is stored, so "\r\n" gives one line break and byteEnds stays
        // parallel to the characters.
        if (c.codepoint == '\r') continue;
        if (c.codepoint == '\t') c.codepoint = ' ';
        c.style = Combine(s.fontStyle, bold > 0, italic > 0);
        c.tagged = !colors.empty();
        c.color = c.tagged ? colors.back() : s.color;
        c.sizeScale = sizes.empty() ? 1.0f : sizes.back();
        out.push_back(c);
        // i already points past the character here.
        if (byteEnds) byteEnds->push_back(i);
    }
}

// Measures many prefixes of a text from a single unwrapped layout. The ends must be in ascending
// order, since k only moves forward.
void TextGenerator::GetPrefixWidths(const std::string& text, const TextGenerationSettings& s,
                                    const std::vector<size_t>& ends, std::vector<float>& widths) {
    // Scratch of its own, so the layouts kept for measuring and drawing stay as they are.
    static thread_local std::vector<StyledChar> chars;
    static thread_local std::vector<size_t> byteEnds;
    static thread_local Layout layout;
    ParseWithEnds(text, s, chars, &byteEnds);
    LayOut(layout, chars, static_cast<float>(s.fontSize), s, -1.0f);
    // A part's width is its widest line: the furthest a drawn character of it reaches (see LayOut).
    widths.clear();
    float reach = 0;
    size_t k = 0;
    for (size_t end : ends) {
        // A character counts once its last byte lies within the prefix. With two unkerned letters
        // of advance 10, ends of 1 and 2 give widths 10 and 20.
        for (; k < chars.size() && byteEnds[k] <= end; ++k)
            if (chars[k].codepoint != ' ' && chars[k].codepoint != '\n')
                reach = std::max(reach, layout.x[k] + layout.advance[k]);
        widths.push_back(reach);
    }
}

float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& s,
                                       float* unwrappedHeight) {
    // Must come first, as LayOutScratch works on whatever characters the scratch holds.
    ParseCached(text, s);
    LayOutScratch(s, static_cast<float>(s.fontSize), -1.0f);
    if (unwrappedHeight) *unwrappedHeight = TheScratch().layout.totalHeight;
    return TheScratch().layout.maxWidth;
}

// Tells whether wrapping would leave the lines as they are, from the unwrapped width alone, so a
// caller can reuse a height it already has.
bool TextGenerator::WrapKeepsLines(float unwrappedWidth, const TextGenerationSettings& s) {
    // A line breaks only where a character would end past the width (see LayOut).
    const float wrap = WrapWidth(s);
    // Uses the same tolerance as the break test in LayOut; the two must agree, or a reused height
    // could miss a line.
    return wrap < 0 || unwrappedWidth <= wrap + 1e-3f;
}

// Measures at the plain font size; best fit and truncation play no part.
float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& s) {
    ParseCached(text, s);
    LayOutScratch(s, static_cast<float>(s.fontSize), WrapWidth(s));
    return TheScratch().layout.totalHeight;
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
    // The old result is cleared before the font check, so a false return leaves no quads or lines
    // behind.
    m_mesh.Clear();
    m_lines.clear();
    m_visibleCharacters = 0;
    m_size = {};
    m_fontSizeUsed = s.fontSize;
    if (!Font::Get(s.font, s.fontStyle)->valid()) return false;
    Scratch& w = TheScratch();
    const std::vector<StyledChar>& chars = ParseCached(text, s);
    float wrap = WrapWidth(s);
    Vector2 ext = s.generationExtents;
    // Fit tests allow half a unit of overshoot.
    const float eps = 0.5f;

    int size = std::max(1, s.fontSize);
    Layout& L = w.layout;
    if (s.resizeTextForBestFit) {
        // Minimum and maximum may come in either order; both end up at least 1.
        int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
        int hi = std::max(lo, std::max(s.resizeTextMinSize, s.resizeTextMaxSize));
        auto fits = [&](int px, Layout& out) {
            LayOut(out, chars, static_cast<float>(px), s, wrap);
            if (out.totalHeight > ext.y + eps) return false;
            if (wrap < 0) return out.maxWidth <= ext.x + eps;
            // When wrapping, a word split in the middle counts as too large a size, even if the
            // height fits.
            return !out.brokeWord;
        };
        // Largest size that fits; the minimum when none does.
        Layout& probe = w.probe;
        // Trying the largest size first avoids the search when it fits.
        if (fits(hi, probe)) {
            lo = hi;
        } else {
            while (lo < hi) {
                // Rounding up is needed for lo = mid to advance: with lo 10 and hi 11, rounding
                // down would test 10 forever. If 20 is the largest fit in 10..40, the tests run
                // 25, 17, 21, 19, 20.
                int mid = (lo + hi + 1) / 2;
                if (fits(mid, probe))
                    lo = mid;
                else
                    hi = mid - 1;
            }
        }
        size = lo;
    }
    // The last probe may have been at another size, so the chosen one is laid out here into the
    // layout that L refers to.
    LayOutScratch(s, static_cast<float>(size), wrap);
    m_fontSizeUsed = size;

    // Truncation keeps the lines that fit entirely.
    size_t shown = L.lines.size();
    float shownHeight = L.totalHeight;
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float y = 0;
        shown = 0;
        shownHeight = 0;
        for (size_t k = 0; k < L.lines.size(); ++k) {
            // Three lines of height 20 at spacing 1 in a rectangle 50 high: the third would end at
            // 60, so two are shown and shownHeight is 40.
            if (y + L.lines[k].height > ext.y + eps) break;
            shownHeight = y + L.lines[k].height;
            y += L.lines[k].height * s.lineSpacing;
            ++shown;
        }
    }

    // Coordinates are relative to the pivot with y pointing up: a centred pivot in a 200 x 100
    // rectangle gives left -100 and top 50.
    float left = -s.pivot.x * ext.x;
    float top = (1.0f - s.pivot.y) * ext.y;
    float hf = HorizontalFraction(s.textAnchor);
    float vf = VerticalFractionFromTop(s.textAnchor);
    // Shares out the spare height by anchor: with top 50, height 100, shownHeight 40 and vf 0.5
    // the first line starts at 20. Text taller than the rectangle makes the spare height negative,
    // so it can rise above the top.
    float lineTop = top - (ext.y - shownHeight) * vf;
    float maxWidth = 0;
    Faces faces(s.font);
    for (size_t k = 0; k < shown; ++k) {
        const Line& line = L.lines[k];
        float x0 = left + (ext.x - line.width) * hf;
        float baseline = lineTop - line.ascent;
        m_lines.push_back({line.begin, line.width, line.height, lineTop});
        maxWidth = std::max(maxWidth, line.width);
        for (int i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars[i];
            // Spaces count as visible too; newlines and the spaces where a line was broken lie
            // outside every line's range.
            ++m_visibleCharacters;
            if (c.codepoint == ' ') continue;
            Font* f = faces(c.style);
            const GlyphInfo& g = f->Glyph(c.codepoint, L.size[i]);
            if (g.empty) continue;
            // Scales the glyph's box from the size it was rasterised at to the size wanted.
            float k2 = L.size[i] / g.rasterSize;
            float x = x0 + L.x[i];
            m_mesh.AddRect({x + g.boxMin.x * k2, baseline + g.boxMin.y * k2},
                           {x + g.boxMax.x * k2, baseline + g.boxMax.y * k2}, g.uvMin, g.uvMax, c.color, g.texture,
                           true);
        }
        lineTop -= line.height * s.lineSpacing;
    }
    m_size = {maxWidth, shownHeight};
    return true;
}

}  // namespace engine
