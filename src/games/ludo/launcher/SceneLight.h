#pragma once

#include "engine/core/Component.h"

namespace Korvell::Games::Ludo {

enum class LightShadows { None, Soft };

// The Ludo scene's main light, as far as the launch decides about it: whether it casts
// shadows. Soft shadows use the resolution of the quality settings.
class SceneLight : public Engine::Component {
  public:
    LightShadows shadows = LightShadows::Soft;
};

}  // namespace Korvell::Games::Ludo
