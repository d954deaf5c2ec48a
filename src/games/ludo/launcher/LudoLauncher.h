#pragma once

#include "common/launch/GameLauncher.h"

#include <string>
#include <vector>

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class ILudoGameEntry;
class ILudoPracticeEntry;
class LudoEnvConfig;
class SceneLight;
struct Table;

// The Ludo scene's launcher (GameLauncher with Ludo's part): portrait; at scene start it
// activates the overlay object and logs "LudoLauncher Start"; callFromPlatform shows
// "Connecting..."; a launch sets the main light's shadows by channel, plays a practice as
// "speed_regular", and hands the Ludo Table to the game manager (or, for a practice
// launch, to the practice manager, disabling the game manager). Main thread.
class LudoLauncher : public Common::GameLauncher {
  public:
    LudoLauncher();

    LudoEnvConfig* environmentConfig = nullptr;
    Engine::GameObject* Overlaymessages = nullptr;
    ILudoGameEntry* ludoGameManager = nullptr;
    ILudoPracticeEntry* ludoPracticeGameManager = nullptr;
    SceneLight* lightSource = nullptr;
    // Channels whose devices draw the board without shadows (compared ignoring case).
    std::vector<std::string> shadow_free_channels;

    // Builds the table of a launch record (what a launch hands on).
    Table BuildTable(const Common::DataFromPlatform& data) const;

    // Fills shadow_free_channels from the "ludo" section of the scene content.
    bool LoadSceneContent(std::string* error = nullptr);

  protected:
    Common::Configuration::GameEnvConfigBase* GameEnvironment() const override;
    void OnSceneStart() override;
    void OnRecordAccepted(Common::DataFromPlatform& data) override;
    void StartGame(const Common::DataFromPlatform& data) override;
};

}  // namespace Korvell::Games::Ludo
