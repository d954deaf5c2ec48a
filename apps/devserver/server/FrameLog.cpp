/*
 * Writes the server's frames and events as JSON lines to one stream, chosen by Open and stderr
 * until then. Frame and Event build the object, mask the token and hand the text to Write, which
 * adds the newline and flushes.
 */
#include "devserver/server/FrameLog.h"

#include <boost/json.hpp>

#include "common/debugger/LogMasking.h"

namespace Korvell::DevServer {

using Korvell::Common::Debugger::LogMasking;

bool FrameLog::Open(const std::string& target) {
    if (target.empty())
        return true;
    if (target == "-") {
        out_ = stdout;
        return true;
    }
    std::FILE* file = std::fopen(target.c_str(), "a");
    if (!file)
        return false;
    // Ownership is set only for a file opened here, so the destructor leaves stdout and stderr
    // open for the rest of the process.
    out_ = file;
    owned_ = true;
    return true;
}

FrameLog::~FrameLog() {
    if (owned_)
        std::fclose(out_);
}

void FrameLog::Write(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void FrameLog::Frame(std::int64_t ms, bool inbound, std::uint64_t peer, std::string_view game,
                     std::string_view text) {
    if (!enabled_)
        return;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    boost::json::object line;
    // Fields go in reading order, since a boost::json object serializes them in the order of
    // insertion.
    line["ms"] = ms;
    line["dir"] = inbound ? "in" : "out";
    line["peer"] = peer;
    if (!game.empty())
        line["game"] = game;
    line["frame"] = LogMasking::MaskAuthToken(text);
    Write(boost::json::serialize(line));
}

void FrameLog::Event(std::int64_t ms, std::string_view text) {
    if (!enabled_)
        return;
    boost::json::object line;
    line["ms"] = ms;
    line["event"] = LogMasking::MaskAuthToken(text);
    Write(boost::json::serialize(line));
}

}  // namespace Korvell::DevServer
