#pragma once

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Recording {

// One event line of a recording.
struct RecordedEvent {
    std::int64_t n = 0;  // its number (1 for the first event after the header)
    double t = 0;        // milliseconds since the recording started
    std::string e;       // the event name (RecordingFormat)
    boost::json::object fields;

    // A string field ("" when missing or not a string).
    std::string Text(std::string_view key) const;
};

// A whole recording as read. Parse refuses, with a reason naming the line, a text that is
// not a recording, a recording of another format version, a cut line, a line that is not
// JSON or lacks its number, time or name, numbers out of order and lines after the end.
// A recording that simply stops (a crash, a cut at a line boundary) reads with
// `ended` false. Nothing here throws.
struct RecordingFile {
    boost::json::object header;
    std::vector<RecordedEvent> events;
    bool ended = false;

    static std::optional<RecordingFile> Parse(std::string_view text, std::string* error);
    static std::optional<RecordingFile> Load(const std::string& path, std::string* error);
    // Why this recording cannot be replayed (kept by a ring, cut short), or "".
    std::string ReplayRefusal() const;
};

}  // namespace Korvell::Recording
