#pragma once

#include "common/host/GameStatusEventData.h"
#include "games/ludo/launcher/LudoGameStatusEventProperties.h"

namespace Korvell::Games::Ludo {

// `data` of Ludo's status events: the same four fields as the common status event,
// with Ludo's richer properties.
using LudoGameStatusEventData = Common::StatusEventDataOf<LudoGameStatusEventProperties>;
using LudoLeaveTableStatusEventData = Common::StatusEventDataOf<LudoLeaveTableStatusEventProperties>;
using LudoThemeChangeEventData = Common::StatusEventDataOf<LudoThemeChangeEventProperties>;

}  // namespace Korvell::Games::Ludo
