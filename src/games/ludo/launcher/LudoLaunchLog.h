#pragma once

#include "engine/core/Component.h"
#include "games/ludo/launcher/ILudoGameEntry.h"

namespace Korvell::Games::Ludo {

// Stands in for the Ludo game and practice managers until they are built: a launch
// ends here, with the table it would have started logged (token masked).
class LudoLaunchLog : public Engine::Component, public ILudoGameEntry, public ILudoPracticeEntry {
  public:
    void Initialize(const Table& table) override;
};

}  // namespace Korvell::Games::Ludo
