/*
 * Lays a label's string out in its rectangle and measures the size it would like. Each query
 * builds fresh settings and compares them, and the text, with those of the last result, so work is
 * redone only when something differs. Drawing uses one cached layout, while preferred width and
 * height keep their results in slots 0 and 1.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text)

// Labels default to the dark grey UI text colour.
Text::Text() { m_color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f); }

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = m_font;
    s.fontSize = m_fontSize;
    s.fontStyle = m_fontStyle;
    s.lineSpacing = m_lineSpacing;
    s.richText = m_richText;
    s.textAnchor = m_alignment;
    s.horizontalOverflow = m_horizontalOverflow;
    s.verticalOverflow = m_verticalOverflow;
    s.resizeTextForBestFit = m_bestFit;
    s.resizeTextMinSize = m_minSize;
    s.resizeTextMaxSize = m_maxSize;
    s.color = m_color;
    s.generationExtents = extents;
    // Without a RectTransform the settings keep their default centre pivot.
    if (auto* rt = GetComponent<RectTransform>()) s.pivot = rt->pivot();
    return s;
}

const TextGenerator& Text::cachedTextGenerator() {
    auto* rt = GetComponent<RectTransform>();
    Vector2 extents = rt ? rt->rect().size() : Vector2{};
    TextGenerationSettings s = GetGenerationSettings(extents);
    // Colour is among the settings compared, since the generated quads carry it.
    if (!m_cacheValid || s != m_cachedSettings || m_text != m_cachedText) {
        m_generator.Populate(m_text, s);
        m_cachedSettings = s;
        m_cachedText = m_text;
        m_cacheValid = true;
    }
    return m_generator;
}

void Text::PopulateMesh(UIMesh& mesh) {
    const TextGenerator& g = cachedTextGenerator();
    mesh.quads.insert(mesh.quads.end(), g.mesh().quads.begin(), g.mesh().quads.end());
}

float Text::preferredWidth() {
    // Zero extents keep a resize of the rectangle from invalidating the measured width.
    TextGenerationSettings s = GetGenerationSettings({0, 0});
    if (!m_prefValid[0] || m_prefText[0] != m_text || !(m_prefSettings[0] == s)) {
        m_prefValue[0] = TextGenerator::GetPreferredWidth(m_text, s, &m_unwrappedHeight);
        m_prefText[0] = m_text;
        m_prefSettings[0] = s;
        m_prefValid[0] = true;
    }
    return m_prefValue[0];
}

float Text::preferredHeight() {
    auto* rt = GetComponent<RectTransform>();
    TextGenerationSettings s = GetGenerationSettings(rt ? rt->rect().size() : Vector2{});
    // Only the width decides where lines wrap.
    s.generationExtents.y = 0;
    if (!m_prefValid[1] || m_prefText[1] != m_text || !(m_prefSettings[1] == s)) {
        // Layout asks for the width first: when wrapping breaks none of those lines, their height
        // is the answer and the text is not laid out again.
        TextGenerationSettings unbounded = s;
        unbounded.generationExtents = {0, 0};
        // The first three tests establish that m_unwrappedHeight was measured for this very text
        // and these settings; the last, that wrapping is off or no line is wider than the wrap
        // width. A text 80 wide in a rectangle 100 wide takes the stored height.
        if (m_prefValid[0] && m_prefSettings[0] == unbounded && m_prefText[0] == m_text &&
            TextGenerator::WrapKeepsLines(m_prefValue[0], s))
            m_prefValue[1] = m_unwrappedHeight;
        else
            m_prefValue[1] = TextGenerator::GetPreferredHeight(m_text, s);
        m_prefText[1] = m_text;
        m_prefSettings[1] = s;
        m_prefValid[1] = true;
    }
    return m_prefValue[1];
}

}  // namespace engine
