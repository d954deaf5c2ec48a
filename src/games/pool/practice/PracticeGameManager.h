#pragma once

#include <cstdint>
#include <string>

#include "common/host/PracticeCompletion.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "games/pool/session/Table.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
class Text;
namespace Physics3D {
class Collider;
}
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {
class GenericPopup;
}

namespace Korvell::Games::Pool {

class CueControllerLink;
namespace Gameplay {
class CueBall;
class CueController;
class CueStick;
class PoolBall;
class PoolTable;
}  // namespace Gameplay

// The local practice table: no server, no session stack. The player pockets one target
// ball with the cue ball, using the match's physics, cue, aim and spin; the table's own
// turn work is off, and the cue strikes at once. A missed shot puts both balls back where
// they stood when the attempt began; the pocketed target ends the practice with the
// completion popup and then the practice-completion record to the host, once. The
// tutorial screen leads to the "Tutorial" popup, whose Start begins the practice; the
// skip button leaves for the host at any time with the same record. A scene singleton
// (Instance; a second one destroys its own object); main thread.
class PracticeGameManager : public Engine::Component {
  public:
    static constexpr float ShotSettleSeconds = 1.0f;   // after a shot, before its end is watched
    static constexpr float CompletionSeconds = 2.0f;   // the pocketed target, then the popup
    static constexpr float InfoTextSeconds = 3.0f;     // an auto-removed info text
    static constexpr const char* AimText = "Try to aim at the ball";
    static constexpr const char* ShootText =
        "Adjust Aim with Precision Meter and Drag the Power bar and Release to shoot";
    static constexpr const char* TutorialTitle = "Tutorial";
    static constexpr const char* TutorialText =
        "Practice and master your aim here.\nFollow the on-screen instructions.";
    static constexpr const char* TutorialButton = "Start";
    static constexpr const char* CompletedTitle = "Congratulations!";
    static constexpr const char* CompletedText =
        "You've passed with flying colors! Ready to challenge opponents and become a Pool Master ?";
    static constexpr const char* CompletedButton = "Play";

    static PracticeGameManager* Instance();

    // Scene references.
    Gameplay::PoolTable* tableManger = nullptr;
    Gameplay::CueController* cueController = nullptr;
    CueControllerLink* cueLink = nullptr;  // the cue's copy of the table's fields
    Gameplay::CueBall* cueBall = nullptr;
    Gameplay::PoolBall* targetBall = nullptr;  // chosen at Initialize when not set
    // Where the two balls stand at the start (the cue ball at the table's centre).
    Engine::Vector3 cueBallStart{0.0f, -0.1145f, 0.0f};
    Engine::Vector3 targetBallStart{0.0f, -0.1145f, 2.0f};
    // The practice screen (built by PracticeSceneBuilder at the first practice when the
    // scene has none).
    Engine::GameObject* practiceUI = nullptr;
    Engine::ClipPlayer* gameInfoTextAnim = nullptr;  // "ShowInfoText", "HideInfoText"
    Engine::Text* GameInfoText = nullptr;
    Engine::GameObject* Ball8ftue = nullptr;
    Engine::GameObject* Ball9ftue = nullptr;
    Engine::Button* ftueDoneButton8 = nullptr;  // on each tutorial screen: leave it, then OnDoneSkip
    Engine::Button* ftueDoneButton9 = nullptr;
    Engine::Button* skipTutorialButton = nullptr;
    Engine::GameObject* practiceAnims = nullptr;  // the hint beside the power meter

    const Table& table() const { return gameTable; }
    Engine::GameObject* ftueUI() const { return ftueUI_; }
    bool lastAimState() const { return lastAimState_; }
    bool targetPocketed() const { return targetPocketed_; }
    bool didShoot() const { return didShoot_; }
    Engine::Vector3 cueBallInitPos() const { return cueBallInitPos_; }
    Engine::Vector3 targetBallInitPos() const { return targetBallInitPos_; }
    // The popup this manager shows now (tutorial or completion), if it is still up.
    Common::UI::GenericPopup* OpenPopup() const;
    bool completionRequested() const { return completion_.requested(); }

    // The launcher's entry for a practice launch.
    void Initialize(const Table& table);
    // The tutorial screen's button: the "Tutorial" popup, whose Start begins the practice.
    void OnDoneSkip();
    void StartPractice();
    void ResetForPractice();
    // The cue controller's notice of a practice shot.
    void DidShoot();
    // The cue stick's aim target.
    void PredictedCollisionUpdated(Engine::Physics3D::Collider* targetCollider, Engine::Vector3 targetPosition);
    void SetGameInfoText(const std::string& infoText, bool autoRemove);
    void RemoveInfoText();
    // Back to the host with the practice-completion record (once).
    void GoBackToPlatform();
    // Back to the host with `data` after `after` seconds (once, as the completion).
    void GoBackToPlatformWithResult(const std::string& data, float after);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

  private:
    void SetForPracticeTable();
    void PlaceBalls();
    void ShowPopup(const char* title, const char* text, const char* button, void (PracticeGameManager::*action)());
    void Unhook();
    Engine::Routine WaitThenMarkShot();
    Engine::Routine ShowCompletion();
    Engine::Routine RemoveInfoTextAfter(float seconds);

    Table gameTable;
    Engine::GameObject* ftueUI_ = nullptr;
    bool initialized_ = false;
    bool shotInPlay_ = false;  // from the strike until the balls are back or the target is down
    bool lastAimState_ = false;
    bool targetPocketed_ = false;
    bool didShoot_ = false;
    Engine::Vector3 cueBallInitPos_;
    Engine::Vector3 targetBallInitPos_;
    Engine::RoutineHandle infoTextRemoval_;
    Engine::WeakRef<Gameplay::CueStick> stick_;       // whose aim event is subscribed
    Engine::WeakRef<Gameplay::CueController> hooked_;  // whose shot notice is set
    std::uint64_t aimListener_ = 0;
    Engine::WeakRef<Common::UI::GenericPopup> popup_;
    Common::PracticeCompletion completion_;
};

}  // namespace Korvell::Games::Pool
