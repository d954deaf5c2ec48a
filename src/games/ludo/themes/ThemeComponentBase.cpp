#include "games/ludo/themes/ThemeComponentBase.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "games/ludo/themes/ThemeManager.h"

namespace Korvell::Games::Ludo::Themes {

// Also on destruction, so a component freed without its OnDestroy is never left behind.
ThemeComponentBase::~ThemeComponentBase() {
    ThemeManager::RemoveListener(this);
}

void ThemeComponentBase::OnDestroy() {
    ThemeManager::RemoveListener(this);
}

void ThemeComponentBase::OnEnable() {
    ThemeManager::AddListener(this);
    ThemeManager::TriggerChangeTheme();
}

void ThemeComponentBase::WarnNoTarget() const {
    Common::Debugger::Debug::LogWarning("No renderer found for the element :: " + gameObject().name());
}

}  // namespace Korvell::Games::Ludo::Themes
