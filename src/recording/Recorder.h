#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Korvell::Recording {

// The process-wide recording: one JSON line per event, written and flushed as it comes
// (a crash keeps every line before it). Hook points in the module call Note; while no
// recording runs that costs one atomic load. Every text field is masked (SecretMask)
// before it is written; a field named "cookies" is a cookie list. With a ring of N
// events the file keeps the header and at least the last N events (it is rewritten
// once it holds 2N). Any thread; lines are numbered in the order they are written.
class Recorder {
  public:
    struct Options {
        std::string path;
        std::size_t ringEvents = 0;  // 0: every event
    };
    struct Field {
        std::string_view key;
        std::variant<std::string_view, std::int64_t, double, bool> value;
    };

    // Starts a recording (ending a running one first). False, with the reason, when the
    // file cannot be written.
    static bool Start(const Options& options, std::string* error);
    // Writes the end line and closes the file. Nothing when none runs.
    static void Stop();
    static bool Active();
    // One event line: {"n":…,"t":ms since Start on the steady clock,"e":event, fields…}.
    static void Note(std::string_view event, std::initializer_list<Field> fields);
};

}  // namespace Korvell::Recording
