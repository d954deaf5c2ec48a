#pragma once

#include <string>

#include "common/host/PracticeCompletion.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Common {
struct DataFromPlatform;
}

namespace Korvell::Games::Pool::DummyScripts {

// A stand-alone development panel for trying the host boundary without a server: it
// takes the launch record's identifiers and offers buttons that send the host what a
// practice completion, a leave or a match result would (the practice completion once),
// plus three buttons that only log. Every line it logs is also appended to its log
// text. A scene singleton (Instance: a second one destroys the first); main thread.
class DummyUIHandler : public Engine::Component {
  public:
    static constexpr float PracticeCompletedDelaySeconds = 1.0f;
    static constexpr float LeaveDelaySeconds = 1.0f;
    static constexpr float ResultDelaySeconds = 3.0f;

    static DummyUIHandler* Instance();
    // The panel's objects under `parent` (nullptr: the scene root), on a canvas of its own.
    static DummyUIHandler* CreateUnder(Engine::GameObject* parent);

    Engine::Button* LeaveButton = nullptr;
    Engine::Button* PracticeCompletedButton = nullptr;
    Engine::Button* ResultButton = nullptr;
    Engine::Button* MoveCueButton = nullptr;
    Engine::Button* StrikeButton = nullptr;
    Engine::Button* SubmitTurnButton = nullptr;
    Engine::Text* logsText = nullptr;
    Engine::Image* playerTimer = nullptr;
    Engine::Image* opponentTimer = nullptr;
    std::string PoolID;
    std::string gameType;
    std::string gameVariant;
    std::string gameName;

    void DummyLog(const std::string& log);
    void StartGame(const Common::DataFromPlatform& _data);

    void OnMoveCueButton();
    void OnStrikeButton();
    void OnSubmitTurnButton();
    void OnClosePracticeButton();
    void OnLeaveTableButton();
    void OnSimulateResultButton();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Engine::Routine SendAfter(std::string record, float seconds, bool close);

    Common::PracticeCompletion completion_;
};

}  // namespace Korvell::Games::Pool::DummyScripts
