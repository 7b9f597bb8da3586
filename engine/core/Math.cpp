/*
 * Angle, quaternion and matrix maths behind the value types. Angles are in degrees outside and
 * radians inside. Euler and ToEuler share one rotation order, and TRS expands a quaternion into
 * the same rotation that the vector product applies, so these must change together.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
    float d = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    float c = std::clamp(Dot(from, to) / d, -1.f, 1.f);
    return std::acos(c) * kRad2Deg;
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    // fmod keeps the sign: -30 stays -30 and becomes 330 here. A tiny negative rounds up to
    // exactly 360, which the next line turns into 0.
    if (r < 0) r += 360.f;
    if (r >= 360.f) r -= 360.f;
    return r;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, then -20.
    float d = Repeat360(to - from);
    if (d > 180.f) d -= 360.f;
    return d;  // exactly 180 stays +180
}

// The right operand's rotation is applied first.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q*, expanded.
    float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

static Quaternion AxisAngle(float ax, float ay, float az, float degrees) {
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 e) {
    // Applied to a vector: z first, then x, then y.
    return AxisAngle(0, 1, 0, e.y) * AxisAngle(1, 0, 0, e.x) * AxisAngle(0, 0, 1, e.z);
}

Matrix34 Matrix34::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    Matrix34 out;
    const float sc[3] = {s.x, s.y, s.z};
    const float tr[3] = {t.x, t.y, t.z};
    for (int i = 0; i < 3; ++i) {
        // Scaling columns, not rows, makes the scale act before the rotation.
        for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j] * sc[j];
        out.m[i][3] = tr[i];
    }
    return out;
}

Matrix34 Matrix34::operator*(const Matrix34& o) const {
    Matrix34 out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) out.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        // The implied bottom row is 0 0 0 1, so only the last column gains this translation.
        out.m[i][3] += m[i][3];
    }
    return out;
}

Vector3 Quaternion::ToEuler() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sx = 2 * (w * x - y * z);
    // Keeps asin in its domain after rounding.
    sx = std::clamp(sx, -1.f, 1.f);
    float ex, ey, ez;
    if (std::fabs(sx) > 0.99999f) {
        ex = std::copysign(90.f, sx);
        // Gimbal lock: only y +/- z is defined; fold it all into y.
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg;
        // Euler (90, 50, 20) comes back as (90, 30, 0), the same rotation.
        ez = 0;
    } else {
        ex = std::asin(sx) * kRad2Deg;
        ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRad2Deg;
    }
    return {Repeat360(ex), Repeat360(ey), Repeat360(ez)};
}

}  // namespace engine
