#pragma once

#include <string>
#include <vector>

#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"

namespace Korvell::Games::Ludo {

// Ludo's values for the shared popups: texts, clips, the emoji list and the status
// events each popup reports, and Ludo's richer status record for them.
class LudoPopupTable {
  public:
    static Common::UI::GenericPopup::Look Generic();
    static Common::UI::QuitPopupBox::Options Quit();
    static Common::UI::SettingsPopupBox::Options Settings();
    static Common::UI::PriceInfoPopupBox::Options PrizeInfo();
    static Common::UI::EmojiPopupBox::Options Emoji();
    // The emoji ids the picker offers, in order (also the players' panels' emoji library).
    static const std::vector<std::string>& EmojiIds();
    // Ludo's status records: the leave-table record for the quit answer, else the Ludo
    // status record.
    static Common::UI::PopupBox::StatusRecord StatusRecord();
};

}  // namespace Korvell::Games::Ludo
