#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/popups/IPopupHost.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "games/pool/game/IPoolTableScreen.h"
#include "games/pool/physics/PoolEffects.h"
#include "games/pool/ui/screen/UIBallImages.h"
#include "games/pool/ui/sound/PoolSoundCues.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {
class EmojiPopupBox;
class GenericPopup;
class PriceInfoPopupBox;
class SettingsPopupBox;
}  // namespace Korvell::Common::UI

namespace Korvell::Games::Pool {

class CameraManager;
class GameplayUserDetails;
class IconMessageBubble;
class NetworkIndicator;
class TutorialPopupBox;

// The Pool table screen around the table: the two player panels, the info line, the
// message bubble, the network bars, the room code, prize and version labels, the group
// announcement, the nine-ball row and the popups. The game manager drives it
// (IPoolTableScreen); it sends nothing itself but the chat emoji, through the game
// manager. It is also the popups' host and the table's sound, haptic and client-log
// outlet (IPoolEffects). One per scene: a second one removes its own object. Main
// thread, on the frame clock.
class GamePlayUIManager : public Engine::Component,
                          public IPoolTableScreen,
                          public Common::UI::IPopupHost,
                          public Gameplay::IPoolEffects {
  public:
    static constexpr float kInfoTextSeconds = 3.0f;
    static constexpr float kAnnouncementSeconds = 2.0f;
    static constexpr const char* kCallPocketText = "Please select a pocket to pot the 8 ball";

    static GamePlayUIManager* Instance();

    // Scene references.
    Engine::GameObject* mainUI = nullptr;  // hidden until the match is set up
    Engine::Button* SettingsButton = nullptr;
    Engine::GameObject* chatContainer = nullptr;
    Engine::Button* chatButton = nullptr;
    Engine::Button* rulesButton = nullptr;
    NetworkIndicator* networkIndicator = nullptr;
    bool ballAssigned = false;
    Engine::GameObject* youAreSolidAnim = nullptr;
    Engine::GameObject* youAreStripeAnim = nullptr;
    std::vector<Engine::Image*> NineBallpocketedBallsUI;
    UIBallImages uiBalls;
    std::vector<Engine::GameObject*> UIBallHighlight;
    CameraManager* camManager = nullptr;
    Engine::Text* GameRoomCodeLbl = nullptr;
    Engine::Text* PrizePoolLbl = nullptr;
    Engine::Text* PrizeWinnerLbl = nullptr;
    Engine::GameObject* prizeContainer = nullptr;
    GameplayUserDetails* localPlayerUIDetails = nullptr;
    GameplayUserDetails* opponentPlayerUIDetails = nullptr;
    Engine::ClipPlayer* gameInfoTextAnim = nullptr;
    Engine::GameObject* gameInfoLine = nullptr;  // the info text with its background
    Engine::Text* GameInfoText = nullptr;
    Engine::Text* AppVersionText = nullptr;
    Common::UI::GenericPopup* genericPopup = nullptr;
    IconMessageBubble* iconMessageBubble = nullptr;
    Engine::Button* infoButton = nullptr;
    Common::UI::SettingsPopupBox* settingsPopupBox = nullptr;
    Common::UI::PriceInfoPopupBox* priceInfoPopupBox = nullptr;
    Common::UI::EmojiPopupBox* chatPopupBox = nullptr;
    TutorialPopupBox* tutorialPopupBox = nullptr;
    Engine::GameObject* eightBallUi = nullptr;
    Engine::GameObject* nineBallUi = nullptr;
    GameplayUserDetails* nineballlocalPlayerUIDetails = nullptr;
    GameplayUserDetails* nineballopponentPlayerUIDetails = nullptr;
    Engine::GameObject* nineBallPrizeContainer = nullptr;
    Engine::GameObject* nineBallFreebetTrophy = nullptr;
    Engine::Text* nineBallPrizePoolLbl = nullptr;
    Engine::Text* nineBallPrizeWinnerLbl = nullptr;
    Engine::Text* prizeInfoText = nullptr;
    bool isSet = false;
    bool isMessageSet = false;
    float lastTimerSoundPlayedAt = 0.0f;
    std::string fraudMessage =
        "Abnormal behaviour has been detected based on your game play. Please abide by fair play as Plexamo "
        "has zero tolerance policy for fraudulent behaviour.";

    // What the game manager asks of the screen.
    void SetUI(const Common::GameDefinition& gamedefinition);
    void RefreshLayout();
    void StartGame(const std::vector<Seat>& seats, const GamePlayer& localPlayer);
    void SetLoading();
    void SetGameInfoText(const std::string& infoText, bool autoRemove);
    void HideGameInfoText();
    void ShowAssignedBallAnim(BallType ballType);
    void SetPlayerScore9ball(const std::vector<Ball>& PocketedBalls);
    void SetResult(const Table& table, const ResultBroadcastData& resultData);
    void SetNetworkIndicators(int32_t strength);

    // IPoolTableScreen
    void SetGameInfo(const Common::GameDefinition& gameDefinition) override;
    void SetWaitingForOpponent(float counter) override;
    void SetSeatsData(const std::vector<Seat>& seats, const GamePlayer& gamePlayer, bool withOpponent) override;
    void SetStartTime(int32_t timerCount, int32_t startCount, bool show) override;
    void GameInfoUI(bool show) override;
    void ChangeTurn(const Table& table, const TurnChangeBroadcastData& turnData) override;
    void SetPlayerTimer(const Table& table, float remainingTime, int32_t totalTurnTime) override;
    void UpdateScore(const Table& table, const std::vector<Score>& scores) override;
    void ShowInfoText(const std::string& text) override { SetGameInfoText(text, true); }
    void HideGameInfoTextImmediately() override;
    void ShowMessageBubble(const std::string& text) override;
    void ShowResult(const Table& table, const ResultBroadcastData& result) override { SetResult(table, result); }
    void ShowFraudPopup(const std::string& code, const std::string& message) override;
    void ShowNotice(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> onButton) override;
    void UpdateStrength(int32_t strength) override { SetNetworkIndicators(strength); }
    void ShowEmoji(const std::string& senderName, const std::string& emojiId) override;
    void ClosePopups() override;
    void PocketCalled() override;
    void SetFov() override;

    // Common::UI::IPopupHost
    void SetPopupOpen(bool open) override;
    const Common::BaseTable* CurrentTable() const override;
    void LeaveTable() override;
    void SendEmoji(const std::string& emojiId) override;

    // Gameplay::IPoolEffects
    void PlaySound(Gameplay::CLIP clip, float volume, bool restart) override;
    void LightHaptic() override;
    void SendClientLog(const std::string& data, const std::string& trigger) override;

    // What the screen shows now: the info line's text ("" while hidden) and the shown
    // group announcement ("solids", "stripes" or "").
    std::string ShownInfoText() const;
    std::string ShownAnnouncement() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool IsLocal(const std::string& playerName) const;
    bool IsNineBall() const;
    void HideInfoLine(bool immediately);
    Engine::Routine RemoveInfoTextAfter(float seconds);
    Engine::Routine DeactivateInfoLineAfter(float seconds);
    Engine::Routine HideAfter(Engine::GameObject* object, float seconds);
    void Play(CLIP clip, bool restart);

    std::string gameType_;
    bool isInstance_ = false;
    Engine::RoutineHandle infoRemoval_;
    Engine::RoutineHandle infoHide_;
};

}  // namespace Korvell::Games::Pool
