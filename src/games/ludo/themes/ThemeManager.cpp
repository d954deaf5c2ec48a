/*
 * Resolves the current theme identifier and pushes it to registered listeners. The session theme,
 * the listener list and the settings are reached through static methods, so changing a theme needs
 * no manager object. Both ways of changing it set their state first and then call
 * TriggerChangeTheme, which reads the result back through _currentThemeIdentifier.
 */
#include "games/ludo/themes/ThemeManager.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "common/debugger/Debug.h"
#include "engine/platform/Settings.h"
#include "games/ludo/themes/IThemeListener.h"

namespace Korvell::Games::Ludo::Themes {
namespace {

std::vector<IThemeListener*>& Listeners() {
    static std::vector<IThemeListener*> listeners;
    return listeners;
}

// A theme shown for this table only (the practice's), over the stored one.
std::optional<std::string>& SessionTheme() {
    static std::optional<std::string> theme;
    return theme;
}

}  // namespace

ThemeManager* ThemeManager::instance = nullptr;

void ThemeManager::Awake() {
    instance = this;
}

// A manager replaced by a later Awake leaves both the pointer and the session theme alone, since
// they now belong to its successor.
void ThemeManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        SessionTheme().reset();
    }
}

std::string ThemeManager::_currentThemeIdentifier() {
    if (SessionTheme()) {
        return *SessionTheme();
    }
    const std::string key(THEMEIDENTIFIER);
    std::string id = Engine::Settings::GetString(key, std::string(DefaultTheme));
    return id.empty() ? std::string(DefaultTheme) : id;
}

// Neither clears the session theme nor notifies; ChangeTheme does both around this call.
void ThemeManager::Set_currentThemeIdentifier(const std::string& identifier) {
    Engine::Settings::SetString(std::string(THEMEIDENTIFIER), identifier);
    Engine::Settings::Save();
}

void ThemeManager::ChangeTheme(const std::string& identifier) {
    // Must go before the notification, or _currentThemeIdentifier would still return the session
    // theme instead of the one just stored.
    SessionTheme().reset();
    Set_currentThemeIdentifier(identifier);
    TriggerChangeTheme();
}

void ThemeManager::ShowThemeForThisTable(const std::string& identifier) {
    SessionTheme() = identifier;
    TriggerChangeTheme();
}

void ThemeManager::TriggerChangeTheme() {
    const std::string id = _currentThemeIdentifier();
    // A listener may register or unregister others while being themed: walk a copy and
    // skip those removed meanwhile.
    const std::vector<IThemeListener*> snapshot = Listeners();
    for (IThemeListener* listener : snapshot) {
        auto& live = Listeners();
        if (std::find(live.begin(), live.end(), listener) == live.end()) {
            continue;
        }
        // One listener's failure is logged and the walk goes on to the next. Listeners added
        // during the walk are not in the snapshot and miss this round.
        try {
            listener->OnThemeChanged(id);
        } catch (const std::exception& e) {
            Common::Debugger::Debug::LogError(std::string("Theme change failed : ") + e.what());
        }
    }
}

void ThemeManager::AddListener(IThemeListener* listener) {
    auto& live = Listeners();
    if (listener != nullptr && std::find(live.begin(), live.end(), listener) == live.end()) {
        live.push_back(listener);
    }
}

void ThemeManager::RemoveListener(IThemeListener* listener) {
    auto& live = Listeners();
    live.erase(std::remove(live.begin(), live.end(), listener), live.end());
}

std::size_t ThemeManager::ListenerCount() {
    return Listeners().size();
}

}  // namespace Korvell::Games::Ludo::Themes
