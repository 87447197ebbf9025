/*
 * Three-float vector for positions, directions and scales, passed by value; only the compound
 * operators, Normalize, the non-const index and direct field writes change one in place.
 * Length-based helpers build on sqrMagnitude and Dot, and those that divide by a length first test
 * for a tiny one, so degenerate input yields a plain result rather than NaN. Angles come out in
 * degrees.
 */
#pragma once
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace engine {

// Left-handed, Y up: +X right, +Y up, +Z forward.
struct Vector3 {
    // Zero defaults matter: Transform declares its local position with no initializer and so
    // starts at the origin.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Explicit because z is lost.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Index 0 is x, 1 is y, and any other value selects z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Equality is approximate, as in game engines (squared distance below 1e-10).
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Defined through ==, so differences shorter than about 1e-5 do not count as a change.
    bool operator!=(Vector3 o) const { return !(*this == o); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, so the result is not guaranteed to have
        // length 1.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: right x up gives forward, up x right gives back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // t outside 0..1 extrapolates: 1.5 lands half the distance beyond b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // n need not be unit length, as dividing by Dot(n, n) cancels it: v (3,4,0) on n (2,0,0) gives
    // 6 / 4 = 1.5, hence (3,0,0). A near-zero n gives zero, which makes ProjectOnPlane return v
    // unchanged.
    static Vector3 Project(Vector3 v, Vector3 n) {
        float d = Dot(n, n);
        return d < 1e-15f ? zero() : n * (Dot(v, n) / d);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
    // n must be unit length, since nothing here divides it out: (1,-1,0) against (0,1,0) gives
    // (1,1,0).
    static Vector3 Reflect(Vector3 dir, Vector3 n) { return dir - n * (2.0f * Dot(n, dir)); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.sqrMagnitude();
        // Comparing squares leaves the root to vectors that are too long: (3,4,0) with limit 2.5
        // is scaled by 2.5 / 5 to (1.5,2,0).
        return m > maxLength * maxLength ? v * (maxLength / Mathf::Sqrt(m)) : v;
    }
    static float Angle(Vector3 from, Vector3 to) {
        float d = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1 for parallel vectors; without the clamp Acos
        // would return NaN.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        // The axis only picks the sign: forward to right about up is +90, right to forward is -90.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning target itself prevents overshoot and makes arrival exact; the zero test also
        // protects the division below when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
