#pragma once

#include "common/launch/GameLauncher.h"

namespace Korvell::Games::Pool {

class GameManager;
class PoolEnvConfig;
class PracticeGameManager;
struct Table;

// The Pool scene's launcher (GameLauncher with Pool's part): landscape with the left
// side down; at scene start the overlay shows the loader picture of the launcher's game
// type; callFromPlatform shows "Loading..."; a launch shows "Connecting..." and hands the
// Pool Table to the game manager, or (a practice launch) to the practice manager with
// the game manager disabled. Main thread.
class PoolLauncher : public Common::GameLauncher {
  public:
    PoolLauncher();

    PoolEnvConfig* environmentConfig = nullptr;
    GameManager* gameManager = nullptr;
    // The practice table's manager; none: practice launches are logged and go no further.
    PracticeGameManager* practiceGameManager = nullptr;
    std::string gameType;

    // Builds the table of a launch record (what a launch hands on).
    Table BuildTable(const Common::DataFromPlatform& data) const;

  protected:
    Common::Configuration::GameEnvConfigBase* GameEnvironment() const override;
    void OnSceneStart() override;
    void StartGame(const Common::DataFromPlatform& data) override;
};

}  // namespace Korvell::Games::Pool
