#pragma once
// Lays out a string into glyph quads: rich-text tags, line breaks and word wrap, alignment,
// truncation and best fit. Also measures strings (preferred width and height) for layout.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Font;

class TextGenerator {
public:
    struct LineInfo {
        int startCharIdx = 0;  // first character (index into the visible characters)
        float width = 0.0f;    // units, without trailing spaces
        float height = 0.0f;   // line height, units
        float topY = 0.0f;     // top of the line relative to the pivot
    };

    // Lays out `text`; the quads are relative to the settings' pivot. False when the font is
    // unusable (nothing to draw).
    bool Populate(const std::string& text, const TextGenerationSettings& settings);
    const UIMesh& mesh() const { return m_mesh; }
    const std::vector<LineInfo>& lines() const { return m_lines; }
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // Characters (after tags are taken out) that were laid out and shown.
    int characterCountVisible() const { return m_visibleCharacters; }
    int fontSizeUsedForBestFit() const { return m_fontSizeUsed; }
    // Width and height of the laid-out block, units.
    Vector2 size() const { return m_size; }

    // Width of the longest line at the settings' font size, without wrapping; `unwrappedHeight`,
    // when given, receives the height of those lines.
    static float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings,
                                   float* unwrappedHeight = nullptr);
    // The unwrapped widths of the text's leading parts, from one layout: for each byte offset of
    // `ends` (ascending, none inside a tag or a character) the width GetPreferredWidth gives
    // text.substr(0, end), into `widths`.
    static void GetPrefixWidths(const std::string& text, const TextGenerationSettings& settings,
                                const std::vector<size_t>& ends, std::vector<float>& widths);
    // Whether wrapping lines of this unwrapped width at the settings' extents changes nothing.
    static bool WrapKeepsLines(float unwrappedWidth, const TextGenerationSettings& settings);
    // Height of all lines at the settings' font size, wrapped to the extents' width when wrapping.
    static float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

    // One character with the style the rich-text tags gave it.
    struct StyledChar {
        uint32_t codepoint = 0;
        FontStyle style = FontStyle::Normal;
        Color color;
        float sizeScale = 1.0f;  // <size=N> relative to the base size
        bool tagged = false;     // colour comes from a tag
    };
    // Splits UTF-8 text into characters, taking recognised tags out when `richText`.
    static std::vector<StyledChar> Parse(const std::string& text, const TextGenerationSettings& settings);
    // The same into `out`, reusing its memory.
    static void ParseInto(const std::string& text, const TextGenerationSettings& settings,
                          std::vector<StyledChar>& out);

private:
    UIMesh m_mesh;
    std::vector<LineInfo> m_lines;
    int m_fontSizeUsed = 0;
    int m_visibleCharacters = 0;
    Vector2 m_size;
};

}  // namespace engine
