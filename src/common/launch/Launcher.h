#pragma once

#include "common/launch/GameScene.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Engine {
class ContentPackage;
}

namespace Korvell::Common {

namespace Configuration {
class EnvironmentConfig;
}
struct DataFromPlatform;

// The launcher scene's entry point: receives the launch record from the host, picks
// the build configuration for the host's environment and loads the game's scene, from
// the build (tovik) or from the content package the host downloaded. Main thread.
class Launcher : public Engine::Component {
  public:
    Configuration::EnvironmentConfig* environmentConfig = nullptr;
    std::vector<GameScene> gameScenes;

    // Development fields (the development host fills them before LaunchGame).
    std::string EditorRoomId = "WED0001";
    std::string GameName;
    std::string GameType = "freestyle_regular";
    std::string GameVariant;
    std::string AwsAlbCookie;
    std::int32_t player_count = 2;
    bool isPracticeGame = false;
    std::string asset_bundle_path;
    float asset_bundle_version = 0;
    // The environment the development launch names ("tovik" unless a development host
    // asks for another to try the delivered path and content packages).
    std::string environment = "tovik";

    std::string localContentPackagePath;

    // The last launch record as received (JSON text).
    static std::string DATA;
    // Service key of the last launch: game_type for a practice, else game_type_game_variant.
    static std::string gameType;
    // The content package the last launch opened; kept open for the whole match.
    static std::shared_ptr<Engine::ContentPackage> loadedContentPackage;

    // The host's entry point: logs the record (token masked), keeps it in DATA and
    // runs PrepareDataAndStart one second later.
    void callFromPlatform(std::string_view data);

    // Parses the record, configures the environment and loads the game's scene.
    // A record that is not JSON is logged and goes no further; nothing is sent.
    void PrepareDataAndStart(const std::string& json);

    // The development launch: stores a non-empty name under "EDITOR_NAME"; with a game
    // name and a room code, copies the values into the development fields and hands
    // the simulated record to callFromPlatform as the host would.
    void LaunchGame(std::string_view gameName, std::string_view playerName, std::string_view roomCode,
                    std::string_view gameTypeValue, std::string_view gameVariant, std::int32_t playerMode,
                    std::string_view awsAlbCookie);
    // Builds the launch record of the development fields and passes it to callFromPlatform.
    void LaunchWithSimulatedData();
    // The development launch record of the current development fields (tovik).
    std::string SimulatedData() const;
    // The stored "EDITOR_NAME", or "Tovik" and a number from 1 to 998 when none is stored.
    static std::string EditorPlayerName();

    // Fills gameScenes from the "launcher" section of the scene content.
    bool LoadSceneContent(std::string* error = nullptr);

    // Closes the content package of an earlier launch (next launcher start, shutdown).
    static void UnloadContentPackage();

    // Sees each launch record PrepareDataAndStart could not read (after it was logged),
    // with the reader's reason; nothing goes to the host then. For development hosts,
    // which have no host of their own to close the module (nullptr: none).
    using UnreadableRecordObserver = std::function<void(const std::string& reason)>;
    static void SetUnreadableRecordObserver(UnreadableRecordObserver observer);

  protected:
    void Awake() override;

  private:
    void LoadFromContentPackage(const DataFromPlatform& data);
};

}  // namespace Korvell::Common
