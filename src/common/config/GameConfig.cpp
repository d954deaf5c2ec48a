/*
 * Keeps a game's three switches in memory and in the stored settings together: the constructor
 * derives the keys and reads them, and each setter updates its member and then writes through
 * Store.
 */
#include "common/config/GameConfig.h"

#include "engine/platform/Settings.h"

namespace Korvell::Common::Configuration {
namespace {

void Store(const std::string& key, bool on) {
    // Written as exactly 1 or 0 because the constructor compares with 1; a stored 2 would read as
    // off.
    Engine::Settings::SetInt(key, on ? 1 : 0);
    Engine::Settings::Save();
}

}  // namespace

std::string GameConfig::SoundKey;
std::string GameConfig::ChatKey;
std::string GameConfig::VibrationKey;

GameConfig::GameConfig(std::string_view gameName)
    : soundKey_(std::string(gameName) + "_sound"),
      chatKey_(std::string(gameName) + "_chat"),
      vibrationKey_(std::string(gameName) + "_vibration") {
    // A later instance replaces these shared keys, so the setters use the instance's own copies.
    SoundKey = soundKey_;
    ChatKey = chatKey_;
    VibrationKey = vibrationKey_;
    isSoundOn = Engine::Settings::GetInt(soundKey_, 1) == 1;
    isChatOn = Engine::Settings::GetInt(chatKey_, 1) == 1;
    isVibrationOn = Engine::Settings::GetInt(vibrationKey_, 1) == 1;
}

void GameConfig::SetSoundOn(bool on) {
    isSoundOn = on;
    Store(soundKey_, on);
}

void GameConfig::SetChatOn(bool on) {
    isChatOn = on;
    Store(chatKey_, on);
}

void GameConfig::SetVibrationOn(bool on) {
    isVibrationOn = on;
    Store(vibrationKey_, on);
}

}  // namespace Korvell::Common::Configuration
