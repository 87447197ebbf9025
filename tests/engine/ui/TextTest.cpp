#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

TextGenerationSettings Settings(int size, Vector2 extents = {0, 0}) {
    TextGenerationSettings s;
    s.fontSize = size;
    s.generationExtents = extents;
    return s;
}

float Width(const std::string& text, int size = 20) { return TextGenerator::GetPreferredWidth(text, Settings(size)); }

// Bounds of every glyph quad, in the generator's local space.
Rect Bounds(const UIMesh& mesh) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& q : mesh.quads)
        for (auto& p : q.position) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

TEST(TextMeasure, ArialResolvesToLiberationSans) {
    Font* f = Font::Get("Arial.ttf");
    ASSERT_TRUE(f->valid());
    EXPECT_NE(f->path().find("LiberationSans-Regular.ttf"), std::string::npos);
    EXPECT_NE(Font::Get("Arial.ttf", FontStyle::Bold)->path().find("LiberationSans-Bold.ttf"), std::string::npos);
}

TEST(TextMeasure, PreferredWidthFollowsGlyphAdvancesAndSize) {
    Font* f = Font::Get("Arial.ttf");
    float sum = 0;
    for (char c : std::string("Hello")) sum += f->Advance(static_cast<uint32_t>(c), 20);
    EXPECT_NEAR(Width("Hello"), sum, 0.5f);
    EXPECT_NEAR(Width("Hello", 40), 2 * Width("Hello", 20), 0.5f);
    EXPECT_NEAR(Width("two\nlines here"), Width("lines here"), 1e-3f);
    // Trailing spaces do not widen a line; leading ones do.
    EXPECT_NEAR(Width("ab  "), Width("ab"), 1e-3f);
    EXPECT_GT(Width("  ab"), Width("ab"));
    // Metric-compatible with the font the layouts were designed for: "Hello" at 20 is about 46 units.
    EXPECT_NEAR(Width("Hello"), 46.7f, 1.5f);
}

TEST(TextMeasure, CachedGlyphMetricsStayTheFontsAfterTheCachesFillAndEmpty) {
    Font* f = Font::Get("Arial.ttf");
    // Latin-1 and beyond, first looked up (from the font's tables), then from the caches.
    const uint32_t probes[] = {'A', 'V', 'W', 'a', ' ', 0xE9, 0x141, 0x3A9, 0x20AC, 0x4E2D};
    std::vector<float> first;
    for (uint32_t cp : probes) first.push_back(f->Advance(cp, 37));
    const float kernAV = f->Kerning('A', 'V', 37), kernOther = f->Kerning(0x141, 'T', 37);
    EXPECT_LT(kernAV, 0.0f);  // "AV" is a kerned pair in this face
    // Enough other characters and pairs to overflow the bounded maps several times over.
    for (uint32_t cp = 0x100; cp < 0x100 + 3 * Font::kMaxCachedGlyphs; ++cp) f->Advance(cp, 12);
    for (uint32_t cp = 0x100; cp < 0x100 + 2 * Font::kMaxCachedKerningPairs; ++cp) f->Kerning(cp, 'a', 12);
    for (size_t i = 0; i < std::size(probes); ++i) EXPECT_EQ(f->Advance(probes[i], 37), first[i]) << probes[i];
    EXPECT_EQ(f->Kerning('A', 'V', 37), kernAV);
    EXPECT_EQ(f->Kerning(0x141, 'T', 37), kernOther);
    EXPECT_TRUE(f->HasGlyph('A'));
    EXPECT_FALSE(f->HasGlyph(0x10FFFD));  // a private-use codepoint the face has no glyph for
    // A measured pair is its advances and its kerning.
    EXPECT_FLOAT_EQ(Width("AV", 37), f->Advance('A', 37) + kernAV + f->Advance('V', 37));
}

TEST(TextMeasure, PrefixWidthsAreThePrefixesOwnWidths) {
    // Kerned pairs, a tag changing the face, spaces, a two-byte and a three-byte character.
    const std::string text =
        "AV To <b>bold</b> caf\xC3\xA9  \xE2\x82\xAC"
        "9";
    std::vector<size_t> ends;
    for (size_t e : {1, 2, 3, 4, 5, 6, 9, 10, 13, 17, 21, 23, 24, 25, 28, 29}) ends.push_back(e);
    std::vector<float> widths;
    TextGenerator::GetPrefixWidths(text, Settings(23), ends, widths);
    ASSERT_EQ(widths.size(), ends.size());
    for (size_t i = 0; i < ends.size(); ++i)
        EXPECT_EQ(widths[i], Width(text.substr(0, ends[i]), 23)) << text.substr(0, ends[i]);
}

TEST_F(UITest, PreferredHeightWrapsOnlyWhenTheWidthIsTooSmall) {
    auto* rt = Rect("Label", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("several words on one line");
    const float oneLine = Font::Get("Arial.ttf")->LineHeight(20);
    // Width first, as layout groups ask: a wide rectangle keeps the unwrapped line's height.
    const float wide = text->preferredWidth();
    EXPECT_NEAR(text->preferredHeight(), oneLine, 1e-3f);
    rt->SetSizeDelta({wide * 0.6f, 100});
    EXPECT_NEAR(text->preferredWidth(), wide, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), 2 * oneLine, 1e-3f);
    rt->SetSizeDelta({wide, 100});
    EXPECT_NEAR(text->preferredHeight(), oneLine, 1e-3f);
}

TEST(TextMeasure, RichTextTagsAreNotMeasuredButStyleIs) {
    EXPECT_NEAR(Width("<color=#FF0000>Hi</color> there"), Width("Hi there"), 1e-3f);
    EXPECT_NEAR(Width("<color=red>Hi</color>"), Width("Hi"), 1e-3f);
    EXPECT_GT(Width("<b>Hello</b>"), Width("Hello"));
    EXPECT_NEAR(Width("<size=40>Hi</size>", 20), Width("Hi", 40), 0.5f);
    // Unknown tags and stray brackets are text.
    EXPECT_GT(Width("<foo>Hi"), Width("Hi"));
    TextGenerationSettings plain = Settings(20);
    plain.richText = false;
    EXPECT_GT(TextGenerator::GetPreferredWidth("<b>Hi</b>", plain), Width("Hi"));

    // Broken input lays out without reading past the end: bad bytes become one replacement mark each.
    for (const char* bad : {"\xff\xfe", "ab\xe2\x82", "<color=", "<size=-3>x", "<color=#12>x</color>"}) {
        TextGenerator g;
        EXPECT_TRUE(g.Populate(bad, Settings(20, {400, 100}))) << bad;
    }
    EXPECT_EQ(TextGenerator::Parse("\xff\xfe", Settings(20)).size(), 2u);

    TextGenerator g;
    TextGenerationSettings s = Settings(20, {400, 100});
    s.color = Color::white();
    ASSERT_TRUE(g.Populate("a<color=#00FF00>b</color>c", s));
    ASSERT_EQ(g.mesh().quads.size(), 3u);
    EXPECT_EQ(g.mesh().quads[0].color, Color::white());
    EXPECT_EQ(g.mesh().quads[1].color, Color(0, 1, 0, 1));
    EXPECT_TRUE(g.mesh().quads[1].alphaTexture);
}

TEST(TextMeasure, WrappingTruncationAndAlignment) {
    std::string text = "the quick brown fox jumps over the lazy dog";
    float one = TextGenerator::GetPreferredHeight("x", Settings(20, {1000, 0}));
    float wrapped = TextGenerator::GetPreferredHeight(text, Settings(20, {120, 0}));
    EXPECT_GT(wrapped, 3 * one);
    TextGenerationSettings overflow = Settings(20, {120, 0});
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_NEAR(TextGenerator::GetPreferredHeight(text, overflow), one, 1e-3f);

    TextGenerator g;
    TextGenerationSettings s = Settings(20, {120, one * 2.5f});
    g.Populate(text, s);
    EXPECT_EQ(g.lineCount(), 2);  // the third line does not fit
    for (auto& line : g.lines()) EXPECT_LE(line.width, 120.0f);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate(text, s);
    EXPECT_GT(g.lineCount(), 3);

    // A centred label sits in the middle of its rectangle (pivot at the centre).
    TextGenerationSettings c = Settings(30, {300, 100});
    c.textAnchor = TextAnchor::MiddleCenter;
    g.Populate("Play", c);
    Rect b = Bounds(g.mesh());
    EXPECT_NEAR(b.center().x, 0, 2.0f);
    EXPECT_NEAR(b.center().y, 0, 6.0f);
    c.textAnchor = TextAnchor::UpperLeft;
    g.Populate("Play", c);
    b = Bounds(g.mesh());
    EXPECT_NEAR(b.xMin(), -150, 3.0f);
    EXPECT_LT(b.yMax(), 50.0f);
    EXPECT_GT(b.yMax(), 35.0f);
}

TEST(TextMeasure, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 extents;
        int min, max;
    };
    const Case cases[] = {
        {"Next Page", {200, 100}, 5, 100},  // limited by width
        {"FPS: 60", {475, 100}, 5, 100},    // limited by height
        {"Description", {380, 50}, 5, 40},  // the debug menu's list rows
        {"Tiny", {10, 5}, 5, 40},           // nothing fits: the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextGenerationSettings s = Settings(100, c.extents);
        s.resizeTextForBestFit = true;
        s.resizeTextMinSize = c.min;
        s.resizeTextMaxSize = c.max;
        TextGenerator g;
        g.Populate(c.text, s);
        int used = g.fontSizeUsedForBestFit();
        EXPECT_GE(used, c.min);
        EXPECT_LE(used, c.max);
        // Fits: wrapped lines within the height, and no word wider than the rectangle.
        auto fits = [&](int size) {
            TextGenerationSettings m = Settings(size, c.extents);
            std::string text = c.text;
            for (size_t a = 0, b; a <= text.size(); a = b + 1) {
                b = std::min(text.find(' ', a), text.size());
                if (TextGenerator::GetPreferredWidth(text.substr(a, b - a), m) > c.extents.x + 0.5f) return false;
            }
            return TextGenerator::GetPreferredHeight(c.text, m) <= c.extents.y + 0.5f;
        };
        if (used > c.min) {
            EXPECT_TRUE(fits(used));
        }
        if (used < c.max) {
            EXPECT_FALSE(fits(used + 1));
        }
    }
}

TEST_F(UITest, TextComponentReportsPreferredSizeAndCachesLayout) {
    RectTransform* rt = Rect("label", root, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 50});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Score 100");
    EXPECT_NEAR(text->preferredWidth(), Width("Score 100"), 1e-3f);
    EXPECT_GT(text->preferredHeight(), 20.0f);
    const TextGenerator* first = &text->cachedTextGenerator();
    size_t quads = first->mesh().quads.size();
    EXPECT_EQ(quads, 8u);  // nine characters, one space
    text->SetText("Score 1000");
    EXPECT_EQ(text->cachedTextGenerator().mesh().quads.size(), 9u);
}
