/*
 * Keeps the one installed game behind a mutex; Get returns a shared pointer, null before Install,
 * that keeps the game alive even if another replaces it.
 */
#include "session/container/ISessionGame.h"

#include <mutex>

namespace Korvell::Session {

namespace {
std::mutex gMutex;
std::shared_ptr<ISessionGame> gGame;
}  // namespace

void SessionGame::Install(std::shared_ptr<ISessionGame> game) {
    std::lock_guard lock(gMutex);
    gGame = std::move(game);
}

std::shared_ptr<ISessionGame> SessionGame::Get() {
    std::lock_guard lock(gMutex);
    return gGame;
}

}  // namespace Korvell::Session
