/*
 * Supplies the option values with which Carrom's screen creates the shared popups; each call
 * returns a fresh set, except for the one shared emoji list.
 */
#include "games/carrom/ui/popups/CarromPopupTable.h"

namespace Korvell::Games::Carrom {

Common::UI::GenericPopup::Look CarromPopupTable::Generic() {
    return {.objectName = "CarromGenericPopup", .closeButton = true};
}

Common::UI::QuitPopupBox::Options CarromPopupTable::Quit() {
    return {.message = QuitMessage, .realTableMessage = QuitMessageReal, .closesOthers = true, .leaveEvent = {}};
}

Common::UI::SettingsPopupBox::Options CarromPopupTable::Settings() {
    return {.openedEvent = {}, .showClip = "ShowSettings", .hideClip = "HideSettings"};
}

Common::UI::PriceInfoPopupBox::Options CarromPopupTable::PrizeInfo() {
    return {.openedEvent = {}};
}

Common::UI::EmojiPopupBox::Options CarromPopupTable::Emoji() {
    return {.objectName = "EmojiPopup",
            .emojiIds = EmojiIds(),
            .showClip = {},
            .hideClip = {},
            .disabledMessage = ChatDisabledMessage,
            .hideEmojisWhileChatOff = true};
}

// Built on the first call and kept, so the reference stays valid. The scene builder derives sprite
// names from these ids ("e1" becomes "emoji_e1"), so a new id needs its sprite.
const std::vector<std::string>& CarromPopupTable::EmojiIds() {
    static const std::vector<std::string> ids{"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"};
    return ids;
}

}  // namespace Korvell::Games::Carrom
