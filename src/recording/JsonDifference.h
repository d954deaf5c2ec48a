#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvell::Recording {

// The first field-level difference between a recorded and a replayed text: a frame
// "name#body" or a JSON text. Bodies that are JSON are compared member by member (in
// the recorded order, then members only the replay has), numbers by value, fields that
// carry the wall clock (RecordingFormat::IsVolatileKey) not at all; other texts are
// compared whole. Nothing when they agree; otherwise one line naming the field, e.g.
// `field "players[1].score": recorded 3, replayed 4`.
std::optional<std::string> FirstDifference(std::string_view recorded, std::string_view replayed);

}  // namespace Korvell::Recording
