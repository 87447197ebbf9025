#pragma once
// A text label: a string laid out in its rectangle with a font, size, style and alignment, with
// rich-text tags (<b>, <i>, <color=#RRGGBB> or <color=name>, <size=N>), wrapping, truncation and
// best fit between a minimum and a maximum size.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    const std::string& font() const { return m_font; }
    void SetFont(const std::string& font) { m_font = font; }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float v) { m_lineSpacing = v; }
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool v) { m_richText = v; }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_horizontalOverflow = m; }
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_verticalOverflow = m; }
    bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool v) { m_bestFit = v; }
    int resizeTextMinSize() const { return m_minSize; }
    void SetResizeTextMinSize(int v) { m_minSize = v; }
    int resizeTextMaxSize() const { return m_maxSize; }
    void SetResizeTextMaxSize(int v) { m_maxSize = v; }

    // Settings for laying this text out in a rectangle of the given size.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout for the current rectangle (rebuilt when text, settings or size changed).
    const TextGenerator& cachedTextGenerator();
    // Size best fit chose for the current rectangle (the font size without best fit).
    int fontSizeUsedForBestFit() { return cachedTextGenerator().fontSizeUsedForBestFit(); }

    // Measuring without a component.
    static float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
        return TextGenerator::GetPreferredWidth(text, settings);
    }
    static float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
        return TextGenerator::GetPreferredHeight(text, settings);
    }

    void PopulateMesh(UIMesh& mesh) override;
    // Untagged glyphs carry the text colour themselves, so tags can replace it.
    Color drawColor() const override { return tintColor(); }

    float preferredWidth() override;
    float preferredHeight() override;
    bool layoutActive() override { return isActiveAndEnabled(); }

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v.Field("m_text", m_text);
        v.Field("m_font", m_font);
        v.Field("m_fontSize", m_fontSize);
        v.Field("m_fontStyle", m_fontStyle);
        v.Field("m_lineSpacing", m_lineSpacing);
        v.Field("m_richText", m_richText);
        v.Field("m_alignment", m_alignment);
        v.Field("m_horizontalOverflow", m_horizontalOverflow);
        v.Field("m_verticalOverflow", m_verticalOverflow);
        v.Field("m_bestFit", m_bestFit);
        v.Field("m_minSize", m_minSize);
        v.Field("m_maxSize", m_maxSize);
    }

private:
    std::string m_text;                                                  // what is shown (UTF-8, may hold tags)
    std::string m_font = "Arial.ttf";                                    // font name or resource path
    int m_fontSize = 14;                                                 // em size, units
    FontStyle m_fontStyle = FontStyle::Normal;                           // face outside tags
    float m_lineSpacing = 1.0f;                                          // multiple of the line height between lines
    bool m_richText = true;                                              // interpret tags
    TextAnchor m_alignment = TextAnchor::UpperLeft;                      // where the block sits in the rectangle
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;  // wrap or run past the edges
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;    // drop lines that do not fit, or not
    bool m_bestFit = false;  // shrink or grow to fit between min and max size
    int m_minSize = 10;      // best fit: smallest size
    int m_maxSize = 40;      // best fit: largest size

    TextGenerator m_generator;                // last layout
    std::string m_cachedText;                 // text of the last layout
    TextGenerationSettings m_cachedSettings;  // settings of the last layout
    bool m_cacheValid = false;
    // Measured preferred sizes, kept while text and settings stay the same (layout asks often).
    std::string m_prefText[2];
    TextGenerationSettings m_prefSettings[2];
    float m_prefValue[2] = {0, 0};
    bool m_prefValid[2] = {false, false};
    float m_unwrappedHeight = 0;  // height of the lines measured for m_prefValue[0]
};

}  // namespace engine
