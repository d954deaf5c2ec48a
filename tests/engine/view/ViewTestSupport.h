/*
 * Supports tests that draw a scene and check the resulting picture. A test places a main camera,
 * saves a screenshot under a name of its own process, loads it back as pixels and asks for the
 * colour at a point, either as raw values or sorted into a colour family. World points become
 * pixels through the main camera and the pointer mapping, so the camera has to exist before the
 * conversion.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Platform.h"
#include "engine/view/PointerMapper.h"

namespace Korvell::View::Testing {

enum class Hue { Blue, Red, Green, Yellow, Neutral };

inline const char* HueName(Hue h) {
    switch (h) {
        case Hue::Blue:
            return "blue";
        case Hue::Red:
            return "red";
        case Hue::Green:
            return "green";
        case Hue::Yellow:
            return "yellow";
        default:
            return "neutral";
    }
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return (r + g + b) / 3; }
};

// The colour family of a pixel: one of the four player colours when bright and saturated
// enough (the dark slate background and greys are neutral).
inline Hue Classify(Rgb c) {
    const float r = static_cast<float>(c.r) / 255.0f, g = static_cast<float>(c.g) / 255.0f,
                b = static_cast<float>(c.b) / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // The brightness test comes first so that a black pixel never divides by zero. Greys have no
    // saturation and leave here too, so d is above zero below.
    if (mx < 0.3f || (mx - mn) / mx < 0.4f) {
        return Hue::Neutral;
    }
    float h = 0;
    const float d = mx - mn;
    if (mx == r) {
        // Adding 6 before the remainder keeps the hue positive when blue exceeds green: (220, 40,
        // 60) gives about 353 and not -7.
        h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    } else if (mx == g) {
        h = 60.0f * ((b - r) / d + 2.0f);
    } else {
        h = 60.0f * ((r - g) / d + 4.0f);
    }
    // Red lies on both sides of 0, hence the two ends of the circle.
    if (h < 20 || h >= 330) {
        return Hue::Red;
    }
    if (h < 70) {
        return Hue::Yellow;
    }
    if (h < 170) {
        return Hue::Green;
    }
    if (h < 260) {
        return Hue::Blue;
    }
    // Purples and pinks, from 260 up to 330, belong to none of the four families.
    return Hue::Neutral;
}

// A PNG read back as RGBA.
class Png {
  public:
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) {
            // One fixed layout lets At read the bytes as red, green, blue, alpha for any kind of
            // PNG. The conversion makes a new surface, so the loaded one is freed here.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() {
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
    }
    // A copy would free the same surface a second time.
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb At(int x, int y) const {
        // A failed load or a point outside the picture reads as black.
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
            return {};
        }
        // Rows are pitch bytes apart, which may be more than four times the width.
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Rounds to the nearest pixel, so 89.6 in a picture 90 wide becomes 90, which is outside and
    // reads as black.
    Rgb At(Engine::Vector2 view) const {
        return At(static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y)));
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// Where a world point lands in a view of this size (through the main camera).
inline Engine::Vector2 WorldToView(Engine::Vector3 world, int width, int height) {
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::Vector3 s = camera->WorldToScreenPoint(world);
    // The screen and the picture may differ in size, so the screen point is converted once more.
    return PointerMapper::ForCurrentScreen(width, height).ScreenToView({s.x, s.y});
}

// A picture's path of this process's own: the cases of one suite run as parallel
// processes, and one must never read another's half-written picture.
inline std::string TempPng(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("korvell_view_" + name + "_" + std::to_string(::getpid()) + ".png"))
        .string();
}

inline Engine::Camera* MakeCamera(float orthographicSize, Engine::Vector3 position = {0, 0, -10}) {
    Engine::GameObject* o = Engine::GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    auto* camera = o->AddComponent<Engine::Camera>();
    camera->orthographicSize = orthographicSize;
    return camera;
}

}  // namespace Korvell::View::Testing
