#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Korvell::Engine {

enum class ImageType { Simple, Sliced, Filled };

// A UI picture: the sprite is named (the view resolves names to textures).
class Image : public Graphic {
  public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;

    // 0..1, the part shown for a filled image (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace Korvell::Engine
