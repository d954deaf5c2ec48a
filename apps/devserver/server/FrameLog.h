#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Korvell::DevServer {

// One JSON line per frame in or out and per server event, with the auth token
// masked: {"ms":12,"dir":"in","peer":3,"game":"G1","frame":"con#{...}"}. `ms` counts
// from the server's start; "game" is there once the peer has joined a table. Written on the I/O thread; each
// line is flushed.
class FrameLog {
  public:
    // "" writes to stderr, "-" to stdout, anything else appends to that file.
    // Returns false (and keeps stderr) when the file cannot be opened.
    bool Open(const std::string& target);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    ~FrameLog();

    void Frame(std::int64_t ms, bool inbound, std::uint64_t peer, std::string_view game,
               std::string_view text);
    void Event(std::int64_t ms, std::string_view text);

  private:
    void Write(const std::string& line);

    std::FILE* out_ = stderr;
    bool owned_ = false;
    bool enabled_ = true;
};

}  // namespace Korvell::DevServer
