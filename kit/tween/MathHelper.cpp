/*
 * Does stateless arithmetic on vectors, angles, circles and colours. Results depend on the
 * arguments alone, except that MoveInCircle reads the frame time and MakeRandomColour draws from
 * the engine's random source. Circle points lie in the xy plane, or in xz for the 3D forms, and
 * the remaining axis is set to 0 instead of taking the centre's value. Colour text is parsed by
 * the local helpers below, which work in bytes, so a colour sent through text keeps 8 bits per
 * channel.
 */
#include "kit/tween/MathHelper.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace VTCore::Utils {

Vector2 MathHelper::Abs(Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
Vector3 MathHelper::Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector4 MathHelper::Abs(Vector4 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)}; }

// Values outside the input range extrapolate: 15 from 0..10 to 100..200 gives 15 * 100 / 10 + 100
// = 250. inMin and inMax must differ, as their difference is the divisor.
float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

// Needs outMin <= outMax, because the result is compared with outMin as the lower bound and outMax
// as the upper.
float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax) {
    float v = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    if (v < outMin) return outMin;
    if (v > outMax) return outMax;
    return v;
}

// The same line as MapFloatUnclamped, but dividing first, so the last bits of the two may differ.
// from1 and to1 must differ.
float MathHelper::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// n = 0 gives 1, even for A = 0. Negative bases work through the wrap: -2 to the power 3 comes
// back as -8. The time taken grows with n.
int64_t MathHelper::LongPower(int64_t A, uint32_t n) {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    uint64_t result = 1;
    for (uint32_t i = 0; i < n; ++i) result *= static_cast<uint64_t>(A);
    return static_cast<int64_t>(result);
}

// The sign comes from comparing y, so a step of (0, 1) gives 90 and a step of (0, -1) gives -90.
float MathHelper::AngleBetween(Vector2 vec1, Vector2 vec2) {
    float angle = Vector2::Angle(Vector2::right(), vec2 - vec1);
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(Vector3 vec1, Vector3 vec2) {
    Vector3 d = vec2 - vec1;
    float angle = Vector2::Angle(Vector2::right(), Vector2(d.x, d.y));
    return vec2.z < vec1.z ? -angle : angle;
}

Vector3 MathHelper::DirectionTo(Vector3 from, Vector3 target) {
    Vector3 d = target - from;
    float length = d.magnitude();
    // Coincident points have no direction; NaN here would spread into positions and velocities.
    if (length == 0.0f) return Vector3::zero();
    return d / length;
}

Vector3 MathHelper::PerpendicularVector2D(Vector3 vector, bool left) {
    return left ? Vector3(vector.y, -vector.x, 0.0f) : Vector3(-vector.y, vector.x, 0.0f);
}

Vector3 MathHelper::RotateDirectionByAngle(Vector3 direction, float angle) {
    return Quaternion::AngleAxis(angle, Vector3::forward()) * direction;
}

Quaternion MathHelper::LookAt2D(Vector3 from, Vector3 target) {
    Vector3 d = from - target;
    return Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f - 90.0f);
}

// In radians from -pi to pi, measured from +x towards +y; a point at the centre gives 0.
float MathHelper::AngleOnCircle(Vector2 c, Vector2 p) { return std::atan2(p.y - c.y, p.x - c.x); }

float MathHelper::AngleOnCircle3D(Vector3 c, Vector3 p) { return std::atan2(p.z - c.z, p.x - c.x); }

// Only the position is returned. The caller has to advance its own angleOnCircle by the same
// amount, or the next call starts again from the old angle.
Vector3 MathHelper::MoveInCircle(Vector3 c, float radius, float angleOnCircle, float angularVelocity, bool clockWise) {
    float a = angleOnCircle + (clockWise ? -1.0f : 1.0f) * angularVelocity * Time::deltaTime();
    return {c.x + std::cos(a) * radius, c.y + std::sin(a) * radius, 0.0f};
}

Vector3 MathHelper::MoveInCircleByAngle3D(Vector3 c, float startAngle, float angle) {
    return {c.x + std::cos(startAngle + angle), 0.0f, c.z + std::sin(startAngle + angle)};
}

// The radius is fixed at 1; callers needing another size must scale the offset from c themselves.
Vector3 MathHelper::PointOnCircle(Vector3 c, float angle) {
    return {c.x + std::cos(angle), c.y + std::sin(angle), 0.0f};
}

Vector3 MathHelper::PointOnCircle3D(Vector3 c, float angle) {
    return {c.x + std::cos(angle), 0.0f, c.z + std::sin(angle)};
}

// Keeps only the heading in the xz plane: the result has length 1 and y = 0 whatever the input
// was. With an angle of pi/2, (2, 5, 0) becomes about (0, 0, 1).
Vector3 MathHelper::RotateByAngle(Vector3 vector, float angle) {
    float a = AngleOnCircle3D(Vector3::zero(), vector) + angle;
    return {std::cos(a), 0.0f, std::sin(a)};
}

Transform* MathHelper::GetClosest(Vector3 referencePoint, const std::vector<Transform*>& objects, float maxDistance) {
    Transform* best = nullptr;
    float bestDistance = maxDistance;
    for (Transform* t : objects) {
        // Null entries are allowed in the list and skipped.
        if (!t) continue;
        float d = Vector3::Distance(t->position(), referencePoint);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

Vector3 MathHelper::GetClosest(Vector3 referencePoint, const std::vector<Vector3>& points) {
    const float inf = std::numeric_limits<float>::infinity();
    Vector3 best(-inf, -inf, -inf);
    float bestDistance = inf;
    for (const Vector3& p : points) {
        // Squared distances sort the same way as distances, so no square root is needed.
        float d = (p - referencePoint).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

float MathHelper::NormalizeAngle(float eulerAngle) {
    float a = std::fmod(eulerAngle, 360.0f);
    // fmod keeps the sign of its input: -450 leaves -90, which becomes 270 here.
    if (a < 0.0f) a += 360.0f;
    return a;
}

float MathHelper::ClampAngle(float angle, float min, float max) {
    // k is the whole number of turns that brings the range nearest to the angle, so the result
    // stays in the angle's own turn. For -30..30 and 300, k is 360 and the clamp to 330..390 gives
    // 330, not -30.
    float k = std::floor((angle - ((min + max) / 2.0f - 180.0f)) / 360.0f) * 360.0f;
    return Mathf::Clamp(angle, k + min, k + max);
}

// Snaps z to the nearest multiple of anglePrecision, which must not be 0, and drops x and y
// rotation. With a precision of 45, 50 goes to 45; an exact tie goes to the upper multiple.
Quaternion MathHelper::RoundRotation2D(Quaternion rotation, float anglePrecision) {
    float z = rotation.eulerAngles().z;
    float lo = std::floor(z / anglePrecision) * anglePrecision;
    float hi = std::ceil(z / anglePrecision) * anglePrecision;
    return Quaternion::Euler(0.0f, 0.0f, std::fabs(lo - z) < std::fabs(hi - z) ? lo : hi);
}

Vector3 MathHelper::LimitMagnitude(Vector3 v, float maxMagnitude) {
    // Comparing squares avoids a square root for vectors already within the limit; maxMagnitude is
    // expected to be non-negative.
    if (v.sqrMagnitude() > maxMagnitude * maxMagnitude) return v.normalized() * maxMagnitude;
    return v;
}

float MathHelper::KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue) {
    // An empty key range is a step at minKey rather than a NaN.
    float f = maxKey == minKey ? (key >= maxKey ? 1.0f : 0.0f) : Mathf::Clamp01((key - minKey) / (maxKey - minKey));
    return minValue + (maxValue - minValue) * f;
}

namespace {
// h counts in whole turns, so 0.5 is sector 3 with f = 0, which at full s and v gives cyan (0, 1,
// 1).
Color HsvToRgb(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float h6 = h * 6.0f;
    int sector = static_cast<int>(std::floor(h6));
    float f = h6 - static_cast<float>(sector);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    // The double modulo brings negative sectors into 0..5, so hues outside 0..1 wrap round: -2
    // becomes 4.
    switch (((sector % 6) + 6) % 6) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

// The -1 for other characters is what ParseHtmlColour uses to tell digits from names.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColour {
    const char* name;
    uint32_t rgba;
};
// Names must be lower case, because the search text is lowered before the comparison; red is in
// the top byte and alpha in the lowest.
const NamedColour kNamedColours[] = {
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
};

Color FromRgba(uint32_t v) {
    return Color::FromBytes(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v));
}

// out is written only on success. Text of a digit-form length that is not all hex, such as "#red",
// falls through to the name search.
bool ParseHtmlColour(const std::string& text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    std::string body = text.substr(1);
    size_t n = body.size();
    if (n == 3 || n == 4 || n == 6 || n == 8) {
        bool hex = true;
        for (char c : body) hex = hex && HexDigit(c) >= 0;
        if (hex) {
            // Alpha starts at 255, so forms without an alpha part come out opaque.
            uint8_t channel[4] = {0, 0, 0, 255};
            bool shortForm = n <= 4;
            size_t count = shortForm ? n : n / 2;
            for (size_t i = 0; i < count; ++i) {
                // Times 17 repeats a short digit: 8 becomes 136, the same as 88 in hex.
                int v = shortForm ? HexDigit(body[i]) * 17 : HexDigit(body[2 * i]) * 16 + HexDigit(body[2 * i + 1]);
                channel[i] = static_cast<uint8_t>(v);
            }
            out = Color::FromBytes(channel[0], channel[1], channel[2], channel[3]);
            return true;
        }
    }
    std::string lower;
    for (char c : body) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const NamedColour& named : kNamedColours)
        if (lower == named.name) {
            out = FromRgba(named.rgba);
            return true;
        }
    return false;
}

// Clamping first keeps the result in 0..255, so ColorToHex gets exactly two digits per channel and
// its nine-character buffer suffices.
int ToByte(float channel) { return static_cast<int>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f)); }
}  // namespace

Color MathHelper::MakeRandomColour() {
    // Stopping at 0.8 leaves out the hues between violet and red at the top of the circle.
    float h = Random::Range(0.0f, 0.8f);
    float s = Random::Range(0.5f, 0.8f);
    float v = Random::Range(0.8f, 1.0f);
    return HsvToRgb(h, s, v);
}

Color MathHelper::HexToColor(const std::string& hexCode) {
    Color c;
    // The "#" is added here, so hexCode must come without one; with its own it does not parse and
    // gives clear.
    if (ParseHtmlColour("#" + hexCode, c)) return c;
    return Color::clear();
}

std::string MathHelper::ColorToHex(Color colour) {
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ToByte(colour.r), ToByte(colour.g), ToByte(colour.b),
                  ToByte(colour.a));
    return text;
}

// The comparison is strict and includes alpha, so a tolerance of 0 makes even identical colours
// unequal.
bool MathHelper::AreColoursEqual(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
           std::fabs(a.a - b.a) < tolerance;
}

}  // namespace VTCore::Utils
