#pragma once

#include <boost/json/fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Korvell::Common::Json {

// One parsed JSON text, owning its memory. Parsing never throws: text that is not one
// complete JSON value, or that nests arrays/objects deeper than kMaxDepth, fails with a
// message. Not copyable; one thread at a time.
class JsonDocument {
  public:
    static constexpr std::size_t kMaxDepth = 64;

    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Replaces the document with `text`; on failure Root() is null and *error says why.
    bool Parse(std::string_view text, std::string* error = nullptr);
    const boost::json::value& Root() const;

    // Parses text this layer wrote itself (ToValue); invalid text gives null. The pointer
    // argument only selects the return type.
    static boost::json::value ParseTrusted(std::string_view text, boost::json::value*);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvell::Common::Json
