#pragma once

#include <string>
#include <string_view>

namespace Korvell::Common::Configuration {

// A game's switches (sound, chat, vibration) kept in the stored settings under the
// game's name as the launch record wrote it, followed by "_sound", "_chat" or
// "_vibration". A switch is on when the stored integer is 1; an absent key reads as 1.
// Main thread.
class GameConfig {
  public:
    explicit GameConfig(std::string_view gameName);

    // The keys of the game most recently configured. Each instance also keeps its own,
    // so a setter always writes its own game's key.
    static std::string SoundKey;
    static std::string ChatKey;
    static std::string VibrationKey;

    bool IsSoundOn() const { return isSoundOn; }
    bool IsChatOn() const { return isChatOn; }
    bool IsVibrationOn() const { return isVibrationOn; }
    // Each setter stores 1 or 0 under its key at once.
    void SetSoundOn(bool on);
    void SetChatOn(bool on);
    void SetVibrationOn(bool on);

  private:
    bool isSoundOn = true;
    bool isChatOn = true;
    bool isVibrationOn = true;
    std::string soundKey_;
    std::string chatKey_;
    std::string vibrationKey_;
};

}  // namespace Korvell::Common::Configuration
