/*
 * Records what popups ask of their host, so that tests can count the calls and compare them in
 * order.
 */
#pragma once

#include <string>
#include <vector>

#include "common/popups/IPopupHost.h"

namespace Korvell::Common::UI::Testing {

// Stands in for the game manager.
struct PopupHostDouble : IPopupHost {
    std::vector<bool> popupOpen;  // every SetPopupOpen value, in order
    int leaves = 0;
    std::vector<std::string> emojis;
    // Not owned; the test's table has to outlive its use here.
    const BaseTable* table = nullptr;

    void SetPopupOpen(bool open) override { popupOpen.push_back(open); }
    const BaseTable* CurrentTable() const override { return table; }
    void LeaveTable() override { ++leaves; }
    void SendEmoji(const std::string& emojiId) override { emojis.push_back(emojiId); }
    // The last value reported decides. Before the first report the host counts as closed, and the
    // empty check keeps back() from being called on an empty vector.
    bool isPopupOpen() const { return !popupOpen.empty() && popupOpen.back(); }
};

}  // namespace Korvell::Common::UI::Testing
