/*
 * Holds the process's current art and ranks sorting layers by their place in its list, bottom
 * first. Use stores its own list of layers, so LayerRank also works without art.
 */
#include "engine/view/art/GameArt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/view/art/SpriteArt.h"

namespace Korvell::View {
namespace {

struct Installed {
    std::shared_ptr<const SpriteArt> art;
    std::vector<std::string> layers{"Default"};
};

Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

void GameArt::Use(std::shared_ptr<const SpriteArt> art) {
    Installed& s = State();
    // The layers are read before the move below empties art.
    s.layers = art ? art->SortingLayers() : std::vector<std::string>{"Default"};
    s.art = std::move(art);
}

const SpriteArt* GameArt::Current() {
    return State().art.get();
}

int GameArt::LayerRank(std::string_view layer) {
    const std::vector<std::string>& layers = State().layers;
    auto rank = [&](std::string_view name) {
        return static_cast<int>(std::find(layers.begin(), layers.end(), name) - layers.begin());
    };
    const int found = rank(layer);
    if (found < static_cast<int>(layers.size())) {
        return found;
    }
    // With Back, Default and Front, an unknown layer ranks 2; without Default in the list it ranks
    // past the end.
    const int byDefault = rank("Default");
    return byDefault < static_cast<int>(layers.size()) ? byDefault + 1 : static_cast<int>(layers.size());
}

}  // namespace Korvell::View
