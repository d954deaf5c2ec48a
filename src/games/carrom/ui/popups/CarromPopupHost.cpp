/*
 * Passes popup requests on to the current game manager, which is looked up again on each call, so
 * no pointer to a manager is kept here.
 */
#include "games/carrom/ui/popups/CarromPopupHost.h"

#include "games/carrom/game/GameManager.h"

namespace Korvell::Games::Carrom {

// Deliberately empty: nothing in this host keeps an open flag.
void CarromPopupHost::SetPopupOpen(bool) {}

const Common::BaseTable* CarromPopupHost::CurrentTable() const {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? &manager->table() : nullptr;
}

void CarromPopupHost::LeaveTable() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->LeaveTable();
    }
}

void CarromPopupHost::SendEmoji(const std::string& emojiId) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->SendEmoji(emojiId);
    }
}

}  // namespace Korvell::Games::Carrom
