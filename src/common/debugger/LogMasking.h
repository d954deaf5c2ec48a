#pragma once

#include <string>
#include <string_view>

namespace Korvell::Common::Debugger {

// Removes secrets from a text before it is logged.
//
// MaskAuthToken finds every `auth_token`, `authToken` (any letter case, also
// `auth-token`) used as a key -- JSON (`"auth_token":"abc"`, `"authToken" : 12`,
// escaped JSON inside a JSON string `\"auth_token\":\"abc\"`, single quotes) or text
// (`auth_token=abc&x=1`, `authToken: abc`) -- and replaces its value with "***",
// keeping the key, the quotes and the rest of the text. Object and array values are
// masked whole. Never throws; on truncated or malformed input everything after the key
// that might belong to the value is masked (it errs on masking too much, never too little).
class LogMasking {
  public:
    static constexpr std::string_view kMask = "***";

    static std::string MaskAuthToken(std::string_view text);
};

}  // namespace Korvell::Common::Debugger
