/** @file math.h Small vector types of the game world: x to the right, y up, z toward the viewer. */
#pragma once

#include <cmath>

namespace quill::engine {

struct Vec2 {
    float x = 0.0f, y = 0.0f;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

inline float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float DistanceSquared(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

/** floor(x) without a library call, exact for |x| < 2^52 (laps and path distances stay far below). */
inline double FloorFast(double x) {
    if (!(x > -4.5e15 && x < 4.5e15)) return std::floor(x);
    const double t = static_cast<double>(static_cast<long long>(x));
    return t > x ? t - 1.0 : t;
}

inline constexpr float kDegToRad = 3.14159265358979f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

/** Turns an angle about the z axis toward a target along the shorter way, by fraction t (0 to 1). */
inline float SlerpAngle(float fromDeg, float toDeg, float t) {
    float delta = toDeg - fromDeg;
    // Angles in play differ by less than two turns; only odd values need the division.
    if (delta > 540.0f || delta < -540.0f) delta = std::fmod(delta, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    if (t >= 1.0f) return toDeg;
    return fromDeg + delta * (t < 0.0f ? 0.0f : t);
}

}  // namespace quill::engine
