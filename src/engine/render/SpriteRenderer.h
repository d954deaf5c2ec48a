#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Korvell::Engine {

// A sprite drawn in the world at its object's transform (the view resolves the sprite
// name to a texture). Higher sortingOrder draws above lower within the same layer.
// `size` is in world units (0,0: the sprite's own size). Disabled or inactive: not drawn.
class SpriteRenderer : public Component {
  public:
    std::string sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vector2 size{0.0f, 0.0f};
};

}  // namespace Korvell::Engine
