#pragma once

#include "common/host/GameStatusEvent.h"
#include "games/ludo/launcher/LudoGameStatusEventData.h"
#include "games/ludo/launcher/LudoGameStatusEvents.h"

#include <string_view>

namespace Korvell::Games::Ludo {

// Ludo's status events for the host: the shared status event with Ludo's richer
// properties. With no table nothing is built (an error naming the class is logged) and
// GetData() is empty, which the host channel refuses to send.
using LudoGameStatusEvent = Common::StatusEventOf<LudoGameStatusEventProperties>;

// The player's answer to the quit question; `status` is "Y" or "N".
class LudoLeaveTableStatusEvent : public Common::StatusEventOf<LudoLeaveTableStatusEventProperties> {
  public:
    LudoLeaveTableStatusEvent() = default;
    LudoLeaveTableStatusEvent(const Common::BaseTable* table, std::string_view eventName,
                              std::string_view status, std::string_view message = {});
};

// A theme was chosen; `theme` is its identifier.
class LudoThemeChangeEvent : public Common::StatusEventOf<LudoThemeChangeEventProperties> {
  public:
    LudoThemeChangeEvent() = default;
    LudoThemeChangeEvent(const Common::BaseTable* table, std::string_view eventName, std::string_view theme,
                         std::string_view message = {});
};

}  // namespace Korvell::Games::Ludo

namespace Korvell::Common {
extern template class StatusEventOf<Games::Ludo::LudoGameStatusEventProperties>;
extern template class StatusEventOf<Games::Ludo::LudoLeaveTableStatusEventProperties>;
extern template class StatusEventOf<Games::Ludo::LudoThemeChangeEventProperties>;
}  // namespace Korvell::Common
