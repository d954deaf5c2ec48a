/*
 * Supplies the values that turn the shared popups into Ludo's. The option methods return fresh
 * structs to hand to a popup's creation, while StatusRecord returns a function that the popups
 * call later to build their event data. Nothing here changes after it is built.
 */
#include "games/ludo/ui/popups/LudoPopupTable.h"

#include "games/ludo/launcher/LudoGameStatusEvent.h"

namespace Korvell::Games::Ludo {

Common::UI::GenericPopup::Look LudoPopupTable::Generic() {
    return {.objectName = "LudoGenericPopup", .closeButton = false};
}

Common::UI::QuitPopupBox::Options LudoPopupTable::Quit() {
    return {.message = "Are you sure you want to leave the table?",
            .realTableMessage = {},
            .closesOthers = false,
            .leaveEvent = std::string(LudoGameStatusEvents::LudoLeaveTable)};
}

Common::UI::SettingsPopupBox::Options LudoPopupTable::Settings() {
    return {.openedEvent = std::string(LudoGameStatusEvents::LudoSettings),
            .showClip = "ShowSettings",
            .hideClip = "HideSettings"};
}

Common::UI::PriceInfoPopupBox::Options LudoPopupTable::PrizeInfo() {
    return {.openedEvent = std::string(LudoGameStatusEvents::LudoPrizeInfo)};
}

Common::UI::EmojiPopupBox::Options LudoPopupTable::Emoji() {
    return {.objectName = "EmojiPopup",
            .emojiIds = EmojiIds(),
            .showClip = "ShowChat",
            .hideClip = "HideChat",
            .disabledMessage = "Chat is switched off in the settings",
            .hideEmojisWhileChatOff = false};
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& LudoPopupTable::EmojiIds() {
    static const std::vector<std::string> ids{"angry", "cool",  "cry",       "happy", "laugh", "love",
                                              "sad",   "shock", "thumbs_up", "clap",  "wink",  "think"};
    return ids;
}

Common::UI::PopupBox::StatusRecord LudoPopupTable::StatusRecord() {
    // The leave status picks the record: "Y" gives the leave-table record carrying that answer, an
    // empty one the plain status record. The lambda captures nothing, so it can outlive this call;
    // the record object is a temporary and only its data is returned.
    return [](const Common::BaseTable& table, std::string_view eventName, std::string_view leaveStatus) {
        return leaveStatus.empty() ? LudoGameStatusEvent(&table, eventName).GetData()
                                   : LudoLeaveTableStatusEvent(&table, eventName, leaveStatus).GetData();
    };
}

}  // namespace Korvell::Games::Ludo
