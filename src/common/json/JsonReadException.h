#pragma once

#include <stdexcept>
#include <string>

namespace Korvell::Common::Json {

// Thrown only by ReadOrThrow: the text was not JSON or did not fit the record.
class JsonReadException : public std::runtime_error {
  public:
    explicit JsonReadException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Korvell::Common::Json
