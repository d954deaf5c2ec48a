/*
 * The answer is whether a UI raycast at the current pointer position returns a non-empty hit list.
 */
#include "common/extensions/BehaviourExtensions.h"

#include "engine/input/Input.h"
#include "engine/ui/UIRaycaster.h"

namespace Korvell::Common {

bool BehaviourExtensions::IsPointerOverUIObject(const Engine::Component& /*behaviour*/) {
    return !Engine::UIRaycaster::RaycastAll(Engine::Input::mousePosition()).empty();
}

}  // namespace Korvell::Common
