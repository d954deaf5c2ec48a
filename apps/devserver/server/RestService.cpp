/*
 * Answers the REST requests: Handle picks the endpoint from the end of the path, then CheckIn or
 * Report reads the body and builds the answer. CheckIn finds the game from the body, takes the
 * cookie from its room and applies the fault switches shared with the admin endpoint. Reports are
 * kept in memory, and also written to files when a directory is set.
 */
#include "devserver/server/RestService.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cctype>
#include <fstream>

#include "common/json/JsonRecord.h"
#include "games/ludo/protocol/CheckInResponse.h"
#include "games/ludo/protocol/ReportAnIssueData.h"

namespace Korvell::DevServer {

namespace Json = Korvell::Common::Json;
namespace Wire = Korvell::Games::Ludo;

namespace {

// Bounds the memory used by reports: once this many are held, the oldest goes before a new one is
// added.
constexpr std::size_t kMaxStoredReports = 1000;

RestAnswer Error(int status, std::string_view message) {
    boost::json::object body;
    body["status"] = status;
    body["error"] = message;
    return {status, boost::json::serialize(body), false};
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

RestService::RestService(const GameCatalogue& games, FaultHooks& faults, const ServerOptions& options,
                         std::string socketBase, std::function<void(std::string_view)> log)
    : games_(games),
      faults_(faults),
      options_(options),
      socketBase_(std::move(socketBase)),
      log_(std::move(log)) {}

RestAnswer RestService::Handle(const RestRequest& request) {
    std::string_view path = request.target;
    // The query is cut off first, so "/x/checkGame?v=1" still ends in "/checkGame". The path is
    // judged before the method: a GET to an unknown path gets 404, to a known one 405.
    path = path.substr(0, path.find('?'));
    const bool checkIn = EndsWith(path, "/checkGame");
    const bool reconnection = EndsWith(path, "/reconnection");
    const bool report = EndsWith(path, "/handHistoryIssue");
    if (!checkIn && !reconnection && !report)
        return Error(404, "no such endpoint: " + std::string(path));
    if (request.method != "POST")
        return Error(405, "use POST");
    if (report)
        return Report(request);
    return CheckIn(request, reconnection);
}

RestAnswer RestService::CheckIn(const RestRequest& request, bool reconnection) {
    RoomRegistry& game = games_.ForCheckIn(request.body);
    std::string error;
    const auto data = game.ReadCheckIn(request.body, &error);
    if (!data)
        return Error(400, "bad check-in body: " + error);
    if (data->gameId.empty())
        return Error(400, "bad check-in body: gameId is required");
    // Comes after the body checks, so a malformed check-in still gets its 400 while the silence is
    // on. It returns before any room is looked up.
    if (faults_.checkInSilent) {
        log_("check-in for " + data->gameId + " left unanswered (fault hook)");
        return {200, "", true};
    }
    Wire::CheckInResponse answer;
    answer.gameId = data->gameId;
    answer.nodeIP = SocketUrlFor(request, game.SocketPath());
    answer.status = 200;
    if (reconnection) {
        // A reconnection looks the room up with Find and does not go through RoomFor. The 404
        // travels in the body's status field; the HTTP status stays 200.
        const GameRoom* room = game.Find(data->gameId);
        if (!room || room->Finished()) {
            answer.status = 404;  // nothing to go back to: the client gives up
        } else {
            answer.awsalbcookie = room->Cookie();
        }
    } else {
        answer.awsalbcookie = game.RoomFor(*data).Cookie();
    }
    // Overrides only the reported status, after the room lookup: the cookie and nodeIP stay as
    // they were filled in.
    if (faults_.checkInStatus)
        answer.status = *faults_.checkInStatus;
    log_(std::string(reconnection ? "reconnection" : "check-in") + " for " + std::string(game.GameName()) + " " +
         data->gameId + " by " + data->playerName + ": status " + std::to_string(answer.status));
    return {200, Json::Write(answer), false};
}

std::string RestService::SocketUrlFor(const RestRequest& request, std::string_view path) const {
    if (options_.bind != "0.0.0.0" && options_.bind != "::")
        return socketBase_ + std::string(path);
    // The Host header is client input that ends up in a URL, so only characters of host names,
    // ports and bracketed IPv6 literals pass. The cast matters because isalnum is undefined for
    // negative char values.
    const bool plausible = !request.host.empty() && request.host.size() < 256 &&
                           std::all_of(request.host.begin(), request.host.end(), [](char c) {
                               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                                      c == ':' || c == '[' || c == ']';
                           });
    if (!plausible)
        return socketBase_ + std::string(path);
    const std::string scheme = socketBase_.substr(0, socketBase_.find("://") + 3);
    return scheme + request.host + std::string(path);
}

RestAnswer RestService::Report(const RestRequest& request) {
    if (!request.hasAuthorization)
        return Error(401, "Authorization header required");
    std::string error;
    const auto data = Json::Read<Wire::ReportAnIssueData>(request.body, &error);
    if (!data)
        return Error(400, "bad report body: " + error);
    if (reports_.size() >= kMaxStoredReports)
        reports_.erase(reports_.begin());
    // Stores the parsed record written out again, not the raw body, so the stored text is what the
    // record type produces.
    reports_.push_back(Json::Write(*data));
    const std::size_t id = reports_.size();
    if (!options_.reportDir.empty()) {
        // The file name comes from a counter, never from the report itself.
        const std::string file = options_.reportDir + "/report-" + std::to_string(++written_) + ".json";
        std::ofstream(file) << reports_.back() << '\n';
    }
    log_("issue report " + std::to_string(id) + " for game " + data->game_id + ": " + data->issue_type);
    boost::json::object body;
    body["status"] = 200;
    body["message"] = "Issue reported";
    return {200, boost::json::serialize(body), false};
}

}  // namespace Korvell::DevServer
