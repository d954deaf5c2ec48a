#pragma once

// The shared popups under the names Ludo's code uses; Ludo's values for them are in
// LudoPopupTable.

namespace Korvell::Common::UI {
class EmojiPopupBox;
class GenericPopup;
class IPopupHost;
class PopupBox;
class PopupWidgets;
class PriceInfoPopupBox;
class QuitPopupBox;
class SettingsPopupBox;
}  // namespace Korvell::Common::UI

namespace Korvell::Games::Ludo {

using Common::UI::EmojiPopupBox;
using Common::UI::IPopupHost;
using Common::UI::PopupBox;
using Common::UI::PopupWidgets;
using Common::UI::PriceInfoPopupBox;
using Common::UI::QuitPopupBox;
using Common::UI::SettingsPopupBox;

namespace UI {
// Ludo's generic message box: the shared one with Ludo's look.
using LudoGenericPopup = Common::UI::GenericPopup;
}  // namespace UI

}  // namespace Korvell::Games::Ludo
