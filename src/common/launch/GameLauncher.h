#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Screen.h"

#include <string>
#include <string_view>

namespace Korvell::Common {

namespace Configuration {
class GameEnvConfigBase;
}
struct BaseTable;
struct DataFromPlatform;

// What every game's launcher (in the game's scene) shares: at scene start it keeps the
// screen awake, switches multi-touch off, sets the game's orientation and takes the
// launcher's record (Launcher::DATA); two seconds after callFromPlatform it checks the
// content version, configures the game's environment, builds the game's table and starts
// the game (or its practice). The game's part: its names, its environment configuration,
// and what a launch ends in (StartGame). Main thread.
class GameLauncher : public Engine::Component {
  public:
    // Shows the game's overlay text, logs the record (token masked) and runs
    // PrepareDataAndStart two seconds later.
    void callFromPlatform(std::string_view data);

    // Version check, the game's configuration, table, start. A version mismatch sends the
    // content error to the host and goes no further; a record that is not JSON is logged
    // only. Stores the player's name under "EDITOR_NAME" after the start.
    void PrepareDataAndStart(const std::string& json);

    // The part of every game's table that comes straight from the launch record: the
    // game definition (names and types lower-cased, type and variant joined by "_", the
    // game build's own content version), the device, the host app, the real-table mark
    // and the player's name.
    static void FillTable(BaseTable& table, const DataFromPlatform& data, float assetBundleVersion);

  protected:
    struct Names {
        std::string launcher;  // in log lines: "LudoLauncher"
        std::string game;      // "Ludo"
        std::string overlay;   // shown by callFromPlatform: "Connecting..." or "Loading..."
        Engine::ScreenOrientation orientation = Engine::ScreenOrientation::Portrait;
    };
    explicit GameLauncher(Names names);

    // The game's environment configuration in the scene (nullptr: the launch stops, logged).
    virtual Configuration::GameEnvConfigBase* GameEnvironment() const = 0;
    // At scene start, before the record is taken.
    virtual void OnSceneStart() {}
    // A record whose content version matches, before the configuration is set (Ludo:
    // shadows, the practice's type and variant).
    virtual void OnRecordAccepted(DataFromPlatform& data) { static_cast<void>(data); }
    // Builds the game's table and hands it to the game or practice manager.
    virtual void StartGame(const DataFromPlatform& data) = 0;

    void Start() override;

    const Names& names() const { return names_; }

  private:
    Names names_;
};

}  // namespace Korvell::Common
