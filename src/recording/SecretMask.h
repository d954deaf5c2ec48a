#pragma once

#include <string>
#include <string_view>

namespace Korvell::Recording {

// What a recording may hold of a secret: nothing. Every text a recording stores goes
// through Text; cookie lists (upgrade Cookie headers, Set-Cookie answers) through
// CookieList. The replay masks what the client sends again the same way before it
// compares, so a masked recording still replays.
class SecretMask {
  public:
    static constexpr std::string_view kMask = "***";

    // The auth token is masked wherever it appears (Debugger::LogMasking), then every
    // non-empty value of a key naming a cookie (any letter case) becomes "***", in JSON,
    // in JSON escaped inside a JSON string and in text that is not valid JSON; a frame
    // that names a cookie and carries it bare ("awsAlbCookie#v") keeps only its name.
    // Both are byte scans that err on masking too much; a text with nothing to mask is
    // returned unchanged, byte for byte.
    static std::string Text(std::string_view text);
    // "a=1; b=2" gives "a=***; b=***" (empty values stay empty).
    static std::string CookieList(std::string_view cookies);
    // The value of a recorded field: "cookies" is a cookie list; a non-empty value of a
    // field named after a cookie or the auth token is "***" whole; anything else is Text.
    static std::string Field(std::string_view key, std::string_view value);
};

}  // namespace Korvell::Recording
