/*
 * Decides by exact, case-sensitive key which fields a comparison skips.
 */
#include "recording/RecordingFormat.h"

namespace Korvell::Recording {

bool RecordingFormat::IsVolatileKey(std::string_view key) {
    return key == "sendtime";
}

}  // namespace Korvell::Recording
