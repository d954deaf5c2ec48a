#pragma once

namespace Korvell::Games::Ludo {

// Paces a development bot like a person: an action becomes ready once the bot has been
// in the same situation (an id the bot chooses; 0 means nothing to do) for the delay.
// A change of situation, a ready action and Idle() restart the wait. Frame clock; main
// thread.
class BotPacer {
  public:
    static constexpr int kIdle = 0;

    // Adds this frame's time to the wait in `situation`; true once `delaySeconds` are up.
    bool Ready(int situation, float delaySeconds);
    // Nothing to do this frame.
    void Idle();

  private:
    int situation_ = kIdle;
    float waited_ = 0.0f;
};

}  // namespace Korvell::Games::Ludo
