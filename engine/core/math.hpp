/*
 * Plain float value types for positions and colors, with the scalar helpers used beside them.
 * Arguments are taken by value and results are new values, so only += and -= change an object in
 * place.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact comparison without a tolerance, so values reached by different arithmetic may differ.
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    const float m = Magnitude();
    // A vector too short to have a reliable direction gives zero, which also avoids dividing by 0.
    // The result therefore has length of about 1 or exactly 0.
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
  }
  Vec2 XY() const { return {x, y}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  // t is not clamped: 1.5 lands half the distance beyond b.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(Color a, Color b) = default;
};

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float kDegToRad = 0.017453292519943295f;

} // namespace engine
