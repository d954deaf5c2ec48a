/*
 * Supplies the sprite names of the fifteen balls and looks them up by zero-based index, so ball 8
 * is found at index 7.
 */
#include "games/pool/ui/screen/UIBallImages.h"

#include "common/debugger/Debug.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;

UIBallImages UIBallImages::Standard() {
    UIBallImages images;
    for (int n = 1; n <= 15; ++n) {
        images.ballImages.push_back("PoolBall" + std::to_string(n));
    }
    return images;
}

std::optional<std::string> UIBallImages::GetBallImage(int index) const {
    if (index < 0) {
        Debug::LogError("index :" + std::to_string(index) + " cannot be less then : 0");
        return std::nullopt;
    }
    // The size is made signed before the subtraction, so an empty list gives last = -1 and every
    // index that reaches this check is refused.
    const int last = static_cast<int>(ballImages.size()) - 1;
    if (index > last) {
        Debug::LogError("index :" + std::to_string(index) + " cannot be greater then : " + std::to_string(last));
        return std::nullopt;
    }
    return ballImages[static_cast<std::size_t>(index)];
}

}  // namespace Korvell::Games::Pool
