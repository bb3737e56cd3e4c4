#pragma once

#include <cstdint>

// 0x00RRGGBB. The display works in RGB565; these conversions are the only bridge between the two.
struct Color
{
    uint32_t value = 0;

    constexpr Color() = default;
    constexpr Color(uint32_t r, uint32_t g, uint32_t b) : value(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF))
    {
    }
    static constexpr Color FromRGB(uint32_t rgb)
    {
        Color c;
        c.value = rgb & 0xFFFFFF;
        return c;
    }
    // The low bits of each channel stay zero: 0xFFFF gives (248, 252, 248).
    static constexpr Color FromRGB565(uint16_t p)
    {
        return Color((p >> 11) << 3, ((p >> 5) & 0x3F) << 2, (p & 0x1F) << 3);
    }

    void Set(uint32_t v) { value = v; }
    void Clear() { value = 0; }

    constexpr uint32_t R() const { return (value >> 16) & 0xFF; }
    constexpr uint32_t G() const { return (value >> 8) & 0xFF; }
    constexpr uint32_t B() const { return value & 0xFF; }

    constexpr uint16_t ToRGB565() const { return static_cast<uint16_t>(((R() >> 3) << 11) | ((G() >> 2) << 5) | (B() >> 3)); }
    constexpr uint32_t ToRGBA() const { return value << 8; }

    constexpr bool operator==(const Color& c) const { return value == c.value; }
};
