#include "games/carrom/view/CarromSpriteArt.h"

namespace Korvell::Games::Carrom {

std::shared_ptr<const CarromSpriteArt> CarromSpriteArt::Shared() {
    static const auto art = std::make_shared<const CarromSpriteArt>();
    return art;
}

bool CarromSpriteArt::Knows(std::string_view) const {
    return false;
}

bool CarromSpriteArt::Draw(View::ShapeCanvas&, std::string_view, const View::ArtFrame&, Engine::Color) const {
    return false;
}

std::vector<std::string> CarromSpriteArt::SortingLayers() const {
    return {"Background", "Board", "Default", "Pawns", "Foreground"};
}

}  // namespace Korvell::Games::Carrom
