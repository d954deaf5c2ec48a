#pragma once

#include <string>

#include "common/popups/IPopupHost.h"

namespace Korvell::Games::Carrom {

// What the shared popups need from a Carrom table, answered by the scene's game manager
// (GameManager::Instance): the running table for the quit question, leaving, and the
// chosen emoji. Without a manager the answers are empty and nothing is sent. The striker
// reads "a popup is open" from the popup stack itself. Main thread.
class CarromPopupHost : public Common::UI::IPopupHost {
  public:
    void SetPopupOpen(bool open) override;
    const Common::BaseTable* CurrentTable() const override;
    void LeaveTable() override;
    void SendEmoji(const std::string& emojiId) override;
};

}  // namespace Korvell::Games::Carrom
