#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Korvell::Engine {

enum class LightShadows { None, Hard, Soft };
enum class ShadowResolution { FromQualitySettings, Low, Medium, High, VeryHigh };

// A light of the scene as the view renders it.
class Light : public Component {
  public:
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    ShadowResolution shadowResolution = ShadowResolution::FromQualitySettings;
};

}  // namespace Korvell::Engine
