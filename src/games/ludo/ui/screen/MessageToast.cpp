/*
 * Hands the bubble to the base placement code with an empty fifth argument; the qualified call is
 * needed because this overload hides the base's.
 */
#include "games/ludo/ui/screen/MessageToast.h"

namespace Korvell::Games::Ludo::UI {

void MessageToast::SetMessageAndPosition(Engine::RectTransform* canvas, Engine::Vector3 screenPoint,
                                         const std::string& message, float edgeOffset) {
    SelectPawn::SetMessageAndPosition(canvas, screenPoint, message, edgeOffset, std::string());
}

}  // namespace Korvell::Games::Ludo::UI
