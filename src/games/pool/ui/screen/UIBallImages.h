#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Pool {

// The ball pictures the screen shows in its rows: `ballImages[n]` is ball n + 1's
// sprite. An asset shared by the panels. Main thread.
class UIBallImages {
  public:
    std::vector<std::string> ballImages;

    // Pool's fifteen ball sprites, in order.
    static UIBallImages Standard();

    // The picture at `index`; an index outside the list is logged and gives none.
    std::optional<std::string> GetBallImage(int index) const;
};

}  // namespace Korvell::Games::Pool
