#pragma once

#include <boost/json/fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Korvell::Common::Json {

// What went wrong while reading a value, and where. The innermost step records the fault;
// each enclosing object or array prepends its key or index on the way out, so Message()
// reads e.g. "players[1].pawns[0].id: expected an integer, got text \"x\"".
class ReadFailure {
  public:
    // `expected` reads like "an integer"; the found value is described (a short text
    // excerpt for strings, the kind otherwise).
    void Unexpected(const boost::json::value& found, std::string_view expected);
    void OutOfRange(const boost::json::value& found, std::size_t bits, bool isSigned);
    void Set(std::string what);

    void PrependKey(std::string_view key);
    void PrependIndex(std::size_t index);

    std::string Message() const;

  private:
    std::string path_;
    std::string what_;
};

}  // namespace Korvell::Common::Json
