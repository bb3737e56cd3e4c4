/*
 * Arithmetic on pairs of floats: the compound operators change the vector in place and return it
 * for chaining, the others leave their operands alone and return a new vector.
 */
#pragma once

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}

    Vector2& operator+=(const Vector2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    // Exact comparison, no tolerance.
    constexpr bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
};

// The scalar goes on the left: 2.0f * v is defined here, v * 2.0f is not.
constexpr Vector2 operator*(float s, const Vector2& v) { return {s * v.x, s * v.y}; }
