#pragma once
// Everything that decides how a string is laid out, besides the string itself.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::string font = "Arial.ttf";  // font name or resource path
    int fontSize = 14;               // em size, units
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;  // multiple of the font's line height between baselines
    bool richText = true;      // interpret <b>, <i>, <color=...>, <size=...>
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;  // pick the largest size in min..max that fits
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color color = Color::white();  // colour of text outside colour tags
    Vector2 generationExtents;     // size of the rectangle, units
    Vector2 pivot{0.5f, 0.5f};     // output is relative to this point of the rectangle

    bool operator==(const TextGenerationSettings&) const = default;
};

}  // namespace engine
