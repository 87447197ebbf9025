/*
 * A four-float colour value with per-channel arithmetic, blending and conversion from bytes.
 * Nothing clamps the channels, so results may leave 0..1, and alpha takes part in every operator
 * like the other channels.
 */
#pragma once
#include <cstdint>

#include "engine/core/Mathf.h"

namespace engine {

// Linear RGBA in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha is subtracted too: white() - black() gives {1, 1, 1, 0}.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const = default;

    static Color Lerp(Color x, Color y, float t) {
        // Keeps the result between the end colours: t = 1.5 returns y.
        t = Mathf::Clamp01(t);
        return x + (y - x) * t;
    }
    // Extrapolates outside 0..1: gray to white at t = 1.5 gives 1.25 in red.
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

    // Parses "#RRGGBB" or "#RRGGBBAA" (the leading # optional); false on anything else.
    static bool TryParseHtml(const char* text, Color& out);
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Plain scaling with no gamma conversion: 255 becomes 1 and 51 becomes 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

}  // namespace engine
