#pragma once

#include <string>
#include <vector>

#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"

namespace Korvell::Games::Carrom {

// Carrom's values for the shared popups: the quit question (with its entry-fee line on a
// real table), the emoji ids the table offers, the picker's disabled text (the grid gives
// way to it while chat is off), the generic box's look. Carrom's popups report no status
// events and are not animated, except the settings panel.
struct CarromPopupTable {
    static constexpr const char* QuitMessage = "Are you sure you want to quit?";
    static constexpr const char* QuitMessageReal = "Are you sure you want to quit?\nYour entry fee will be deducted.";
    static constexpr const char* ChatDisabledMessage = "Chat is disabled. Switch it on in the settings.";

    static Common::UI::GenericPopup::Look Generic();
    static Common::UI::QuitPopupBox::Options Quit();
    static Common::UI::SettingsPopupBox::Options Settings();
    static Common::UI::PriceInfoPopupBox::Options PrizeInfo();
    static Common::UI::EmojiPopupBox::Options Emoji();
    static const std::vector<std::string>& EmojiIds();
};

}  // namespace Korvell::Games::Carrom
