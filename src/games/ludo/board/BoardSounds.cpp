/*
 * Forwards clip names to one installed callback; with none installed, requests are dropped.
 */
#include "games/ludo/board/BoardSounds.h"

#include <exception>

#include "common/debugger/Debug.h"

namespace Korvell::Games::Ludo {
namespace {

std::function<void(const std::string&)>& Player() {
    static std::function<void(const std::string&)> player;
    return player;
}

}  // namespace

void BoardSounds::SetPlayer(std::function<void(const std::string&)> player) {
    Player() = std::move(player);
}

void BoardSounds::Play(const std::string& clip) {
    if (!Player()) {
        return;
    }
    // A sound that throws a standard exception is logged here, so it cannot interrupt the pawn
    // move that asked for it.
    try {
        Player()(clip);
    } catch (const std::exception& e) {
        Common::Debugger::Debug::LogError("BoardSounds " + clip + " failed: " + e.what());
    }
}

}  // namespace Korvell::Games::Ludo
