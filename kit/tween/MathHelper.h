#pragma once
// Vector, angle, circle, mapping and colour arithmetic used across the kit. Angles are in degrees
// unless a function says radians; "frame time" is the scaled frame time.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {
class Transform;
}

namespace VTCore::Utils {

class MathHelper {
public:
    static engine::Vector2 Abs(engine::Vector2 v);
    static engine::Vector3 Abs(engine::Vector3 v);
    static engine::Vector4 Abs(engine::Vector4 v);

    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    // As MapFloatUnclamped, then below outMin gives outMin, else above outMax gives outMax.
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // A to the power n by n multiplications; wraps on overflow like unchecked 64-bit arithmetic.
    static int64_t LongPower(int64_t A, uint32_t n);

    // Angle from the +x axis to vec2 - vec1, negative when vec2.y < vec1.y.
    static float AngleBetween(engine::Vector2 vec1, engine::Vector2 vec2);
    // Angle from the +x axis to the (x, y) part of vec2 - vec1, negative when vec2.z < vec1.z.
    static float AngleBetween3D(engine::Vector3 vec1, engine::Vector3 vec2);
    // Unit vector from `from` to `target`; zero when the two coincide.
    static engine::Vector3 DirectionTo(engine::Vector3 from, engine::Vector3 target);
    static engine::Vector3 PerpendicularVector2D(engine::Vector3 vector, bool left = true);
    // Rotated by `angle` degrees about the z axis.
    static engine::Vector3 RotateDirectionByAngle(engine::Vector3 direction, float angle);
    static engine::Quaternion LookAt2D(engine::Vector3 from, engine::Vector3 target);

    // Radians.
    static float AngleOnCircle(engine::Vector2 circleCenter, engine::Vector2 pointOnCircle);
    static float AngleOnCircle3D(engine::Vector3 circleCenter, engine::Vector3 point);
    // Advances angleOnCircle (radians) by angularVelocity x frame time and returns the point there.
    static engine::Vector3 MoveInCircle(engine::Vector3 circleCenter, float radius, float angleOnCircle,
                                        float angularVelocity, bool clockWise = false);
    static engine::Vector3 MoveInCircleByAngle3D(engine::Vector3 circleCenter, float startAngle, float angle);
    static engine::Vector3 PointOnCircle(engine::Vector3 circleCenter, float angle);
    static engine::Vector3 PointOnCircle3D(engine::Vector3 circleCenter, float angle);
    static engine::Vector3 RotateByAngle(engine::Vector3 vector, float angle);

    // Nearest object strictly closer than maxDistance (first on ties); nullptr when none qualifies.
    static engine::Transform* GetClosest(engine::Vector3 referencePoint, const std::vector<engine::Transform*>& objects,
                                         float maxDistance = std::numeric_limits<float>::infinity());
    // Nearest point (first on ties); (-inf, -inf, -inf) for an empty list.
    static engine::Vector3 GetClosest(engine::Vector3 referencePoint, const std::vector<engine::Vector3>& points);

    // In [0, 360).
    static float NormalizeAngle(float eulerAngle);
    // Clamps to [min, max] in the 360-degree window centred on the range.
    static float ClampAngle(float angle, float min, float max);
    static engine::Quaternion RoundRotation2D(engine::Quaternion rotation, float anglePrecision);
    static engine::Vector3 LimitMagnitude(engine::Vector3 v, float maxMagnitude);
    // Linear from minValue at minKey to maxValue at maxKey, clamped at both ends.
    static float KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue);

    static engine::Color MakeRandomColour();
    // "#" + hexCode as an HTML colour: RGB, RGBA, RRGGBB, RRGGBBAA or a colour name; clear when
    // it does not parse.
    static engine::Color HexToColor(const std::string& hexCode);
    // RRGGBBAA in upper case, no "#".
    static std::string ColorToHex(engine::Color colour);
    static bool AreColoursEqual(engine::Color colour1, engine::Color colour2, float tolerance = 0.02f);
};

}  // namespace VTCore::Utils
