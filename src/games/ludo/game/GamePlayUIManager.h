#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

struct Table;
struct ConnectAckData;
struct TurnChangeBroadcastData;
struct DiceRolledBroadcastData;
struct ResultBroadcastData;

// The table screen as far as the game manager drives it: the state texts, the roll
// button, the info text, the generic popup and the pawn-choice popup. Every text and
// state the player would see is kept here (and in the UI model objects it builds) so
// that tests and the bot read the screen, not the game manager. Main thread.
class GamePlayUIManager : public Engine::Component {
  public:
    // What pressing the roll button does (the game manager's SendRollDice).
    std::function<void()> onRollDice;

    // Session state.
    void SetLoading(bool loading);
    void SetGameInfo(const Table& table);
    void SetWaitingForOpponent(float counter);
    void SetRulesPanelData(const ConnectAckData& data, const std::string& gameType);
    void ShowSeats(const Table& table, bool started);
    void RemoveSeat(const std::string& playerName);
    void SetStartTime(int count, bool show);
    void SetGameTimer(int count, bool show);
    void UpdateTurnTimer(const Table& table, float remaining, int total);
    void EnableButtons(bool enable);
    void OnTurnChanged(const Table& table, const TurnChangeBroadcastData& data);
    void OnTurnSkip();
    void OnDisqualified(const std::string& message);
    void ShowDiceRoll(const DiceRolledBroadcastData& data);
    void ShowResult(const Table& table, const ResultBroadcastData& data);
    void ShowEmoji(const std::string& playerName, const std::string& emojiId);
    void SetNetworkStrength(int strength);

    void ShowInfoText(const std::string& text);
    void HideInfoText();

    // The generic popup: one button, whose press closes the popup and runs `onButton`.
    void ShowPopup(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> onButton);
    bool PressPopupButton();
    // The pawn-choice popup (several own pawns on one cell): `onChosen` gets the entry.
    void ShowScorePopup(const std::vector<int>& scores, std::function<void(int)> onChosen);
    void HideScorePopup();
    bool ChooseFromScorePopup(int entry);
    void CloseOpenedPopUps();

    // The roll as the screen shows it: `animationCallback` runs when the local player's
    // die has shown the number (the board then enables the movable pawns).
    void OnDiceRolled(const Table& table, const DiceRolledBroadcastData& data,
                      std::function<void()> animationCallback);

    // Practice: the screen's practice state, and the controls the tutorial steps use.
    void SetforPractice(const Table& table);
    void DisableButtons();
    void EnableScoreButton(bool enable);
    void EnableUIcanvas(bool enable);
    void PrepareDiceForOnce();

    // Read by tests and the bot.
    bool loading() const { return loading_; }
    const std::string& gameInfo() const { return gameInfo_; }
    float waitingCounter() const { return waitingCounter_; }
    const std::string& rulesText() const { return rulesText_; }
    bool seatsShown() const { return seatsShown_; }
    bool started() const { return started_; }
    const std::vector<std::string>& seatNames() const { return seatNames_; }
    int startTime() const { return startTime_; }
    int gameTimer() const { return gameTimer_; }
    float turnRemaining() const { return turnRemaining_; }
    bool buttonsEnabled() const { return buttonsEnabled_; }
    const std::string& activePlayer() const { return activePlayer_; }
    int turnSkips() const { return turnSkips_; }
    bool disqualified() const { return disqualified_; }
    int lastRolledNumber() const { return lastRolled_; }
    bool resultShown() const { return resultShown_; }
    const std::string& lastEmoji() const { return lastEmoji_; }
    int networkStrength() const { return networkStrength_; }
    std::string infoText() const;
    bool infoTextShown() const;
    bool popupOpen() const;
    std::string popupTitle() const;
    std::string popupMessage() const;
    std::string popupButton() const;
    bool scorePopupOpen() const { return static_cast<bool>(onChosen_); }
    const std::vector<int>& scorePopupEntries() const { return scoreEntries_; }
    bool IsPopupOpen() const { return popupOpen() || scorePopupOpen(); }
    // The roll button: interactable while the local player may roll.
    Engine::Button* rollButton() const { return rollButton_; }
    bool CanRoll() const;

  protected:
    void Awake() override;

  private:
    Engine::Button* rollButton_ = nullptr;
    Engine::Text* infoText_ = nullptr;
    Engine::GameObject* popup_ = nullptr;
    Engine::Text* popupTitle_ = nullptr;
    Engine::Text* popupMessage_ = nullptr;
    Engine::Text* popupButtonLabel_ = nullptr;
    Engine::Button* popupButton_ = nullptr;
    std::function<void()> onPopupButton_;
    std::function<void(int)> onChosen_;
    std::vector<int> scoreEntries_;

    bool loading_ = false;
    std::string gameInfo_;
    float waitingCounter_ = 0;
    std::string rulesText_;
    bool seatsShown_ = false;
    bool started_ = false;
    std::vector<std::string> seatNames_;
    int startTime_ = 0;
    int gameTimer_ = 0;
    float turnRemaining_ = 0;
    bool buttonsEnabled_ = false;
    std::string activePlayer_;
    std::string selfName_;
    int turnSkips_ = 0;
    bool disqualified_ = false;
    int lastRolled_ = 0;
    bool rolledThisTurn_ = false;
    bool resultShown_ = false;
    std::string lastEmoji_;
    int networkStrength_ = 0;
};

}  // namespace Korvell::Games::Ludo
