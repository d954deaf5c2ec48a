/*
 * Multiplies, shades and prints colours for the pictures; only the text form clamps its channels
 * to 0..1.
 */
#include "engine/view/art/ShapeCanvas.h"

#include <algorithm>
#include <cmath>

namespace Korvell::View {
namespace {

int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Engine::Color Multiply(Engine::Color a, Engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Engine::Color Shade(Engine::Color c, float f) {
    if (f <= 1.0f) {
        return {c.r * f, c.g * f, c.b * f, c.a};
    }
    // At f = 1.25 each channel goes a quarter of the way to white, so 0.2 becomes 0.4; from f = 2
    // on the result is white.
    const float t = std::min(f - 1.0f, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

std::string ByteText(Engine::Color c) {
    return std::to_string(Byte(c.r)) + "," + std::to_string(Byte(c.g)) + "," + std::to_string(Byte(c.b)) + "," +
           std::to_string(Byte(c.a));
}

}  // namespace Korvell::View
