/*
 * Holds four whole-number edge insets, sums them per axis and exposes them to reflection visitors.
 */
#pragma once
// Padding inside a rectangle, in units.
namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    // Visitors see m_-prefixed names, which differ from the members' own.
    template <class V>
    void Reflect(V& v) {
        v.Field("m_left", left);
        v.Field("m_right", right);
        v.Field("m_top", top);
        v.Field("m_bottom", bottom);
    }
};

}  // namespace engine
