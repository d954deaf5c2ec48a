/*
 * A plain value type of four float channels with named constants and a conversion from bytes.
 * Nothing here clamps, so a channel outside 0..1 is kept as given.
 */
#pragma once

#include <cstdint>

namespace Korvell::Engine {

// An RGBA colour, each channel 0..1.
struct Color {
    // The default colour is opaque white, not transparent black.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // From 8-bit channels (0..255).
    static constexpr Color FromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                     std::uint8_t a8 = 255) {
        // Dividing by 255 rather than 256 maps 255 to exactly 1; 128 becomes about 0.502, so it
        // does not equal the 0.5 of gray().
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channels are compared exactly, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Korvell::Engine
