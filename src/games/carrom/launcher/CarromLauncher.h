#pragma once

#include "common/launch/GameLauncher.h"

namespace Korvell::Games::Carrom {

class CarromEnvConfig;
class GameManager;
struct Table;

// The Carrom scene's launcher (GameLauncher with Carrom's part): portrait;
// callFromPlatform shows "Loading..."; a launch builds the Carrom Table (the player's
// name and id as its game player) and always hands it to the game manager, then shows
// "Connecting...". Carrom has no practice. Main thread.
class CarromLauncher : public Common::GameLauncher {
  public:
    CarromLauncher();

    CarromEnvConfig* environmentConfig = nullptr;
    GameManager* gameManager = nullptr;

    // Builds the table of a launch record (what a launch hands on).
    Table BuildTable(const Common::DataFromPlatform& data) const;

  protected:
    Common::Configuration::GameEnvConfigBase* GameEnvironment() const override;
    void StartGame(const Common::DataFromPlatform& data) override;
};

}  // namespace Korvell::Games::Carrom
