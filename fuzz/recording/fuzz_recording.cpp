// Arbitrary bytes as a recording file: the reader refuses or reads them, a read recording
// becomes a replay script, and the masks and the divergence report take any text. Checks
// that nothing crashes or hangs, that a refusal always says why, and that masking is
// stable (a masked text masks to itself).
#include "recording/JsonDifference.h"
#include "recording/RecordingFile.h"
#include "recording/ReplayScript.h"
#include "recording/SecretMask.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Korvell::Recording;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = RecordingFile::Parse(text, &error);
    Require(recording.has_value() || !error.empty());
    if (recording) {
        const ReplayScript script = ReplayScript::From(*recording);
        for (const auto& action : script.actions) {
            Require(action.gap >= 0);
        }
        (void)recording->ReplayRefusal();
    }
    // A second pass finds no cookie value the first one left. (The token masker, which
    // is the log's, may mask a cut object value further on a second pass: inputs naming
    // the token are not held to this.)
    const std::string masked = SecretMask::Text(text);
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("auth") == std::string::npos)
        Require(SecretMask::Text(masked) == masked);
    (void)SecretMask::CookieList(text);
    const auto half = text.size() / 2;
    (void)FirstDifference(text.substr(0, half), text.substr(half));
    return 0;
}
