#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Engine {
class GameObject;
}
namespace Korvell::Common {
struct DataFromPlatform;
}

namespace Korvell::Games::Ludo {

class ILudoGameEntry;
class ILudoPracticeEntry;
class LudoEnvConfig;
class SceneLight;
struct Table;

// The Ludo scene's launcher: checks the content version, selects Ludo's build
// configuration, turns the launch record into the Ludo Table and hands it to the game
// manager (or, for a practice launch, to the practice manager). Main thread.
class LudoLauncher : public Engine::Component {
  public:
    LudoEnvConfig* environmentConfig = nullptr;
    Engine::GameObject* Overlaymessages = nullptr;
    ILudoGameEntry* ludoGameManager = nullptr;
    ILudoPracticeEntry* ludoPracticeGameManager = nullptr;
    SceneLight* lightSource = nullptr;
    // Channels whose devices draw the board without shadows (compared ignoring case).
    std::vector<std::string> shadow_free_channels;

    // Shows "Connecting...", logs the record (token masked) and runs
    // PrepareDataAndStart two seconds later.
    void callFromPlatform(std::string_view data);

    // Version check, configuration, Table, start. A version mismatch sends the content
    // error to the host and goes no further; a record that is not JSON is logged only.
    void PrepareDataAndStart(const std::string& json);

    // Builds the table of a launch record (what PrepareDataAndStart hands on).
    Table BuildTable(const Common::DataFromPlatform& data) const;

    // Fills shadow_free_channels from the "ludo" section of the scene content.
    bool LoadSceneContent(std::string* error = nullptr);

  protected:
    void Start() override;
};

}  // namespace Korvell::Games::Ludo
