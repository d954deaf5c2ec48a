/*
 * Turns one POST into one reported outcome. Post builds a state object shared by a success and a
 * failure closure and hands both to the installed transport or, without one, to the HTTP client.
 * Whichever closure fires first settles the call through Finish, and a throw while sending takes
 * the same path. HttpStatusOf stands apart and reads a status back out of an error text.
 */
#include "session/rest/RestClient.h"

#include <atomic>
#include <charconv>
#include <exception>
#include <memory>

#include "common/debugger/Debug.h"
#include "networking/http/HttpClient.h"
#include "recording/Recorder.h"
#include "recording/RecordingFormat.h"

namespace Korvell::Session {

namespace {

using Common::Debugger::Debug;

// Pairs a recorded answer with its request.
std::atomic<std::int64_t> gRequestIds{0};

// Runs a caller's callback; what it throws ends that callback only.
void Run(const std::string& owner, const char* what, const std::function<void(const std::string&)>& callback,
         const std::string& text) {
    if (!callback) {
        return;
    }
    try {
        callback(text);
    } catch (const std::exception& e) {
        Debug::LogError(owner + " " + what + " callback failed : " + e.what());
    } catch (...) {
        Debug::LogError(owner + " " + what + " callback failed");
    }
}

}  // namespace

void RestClient::FailNow(const char* what, const Failure& onFailed, const std::string& error) const {
    Run(owner_, what, onFailed, error);
}

void RestClient::Post(const char* what, const std::string& url, const std::string& body, const Headers& headers,
                      Success onSuccess, Failure onFailed) {
    Debug::LogWarning(owner_ + " " + what + " : POST " + url);
    struct Pending {
        std::string owner;
        std::string name;
        Success onSuccess;
        Failure onFailed;
        std::int64_t id = 0;
        bool done = false;
        void Finish(bool ok, const std::string& text) {
            if (done) {
                return;
            }
            // Set before the callback runs, so a second report made from inside that callback
            // already finds the call settled.
            done = true;
            Recording::Recorder::Note(Recording::RecordingFormat::kRestAnswer,
                                      {{"id", id}, {"ok", ok}, {ok ? "body" : "error", text}});
            Debug::LogWarning(owner + " " + name + (ok ? " success : " : " failed : ") + text);
            Run(owner, name.c_str(), ok ? onSuccess : onFailed, text);
        }
    };
    // Both closures hold this pointer, so the callbacks stay alive until the transport lets go of
    // them, even after Post has returned.
    auto pending = std::make_shared<Pending>(Pending{owner_, what, std::move(onSuccess), std::move(onFailed)});
    pending->id = ++gRequestIds;
    // Noted before sending, so a transport that answers within the call cannot get its answer
    // recorded ahead of the request.
    Recording::Recorder::Note(Recording::RecordingFormat::kRestRequest,
                              {{"id", pending->id}, {"url", url}, {"body", body}});
    auto success = [pending](const std::string& answer) { pending->Finish(true, answer); };
    auto failure = [pending](const std::string& error) { pending->Finish(false, error); };
    try {
        if (transport_) {
            transport_(url, body, headers, success, failure);
        } else {
            Networking::Http::HttpClient::Instance().PostJson(url, body, headers, success, failure);
        }
    } catch (const std::exception& e) {
        // Does nothing if the transport had already reported an outcome before it threw.
        pending->Finish(false, std::string("request could not be sent : ") + e.what());
    } catch (...) {
        pending->Finish(false, "request could not be sent");
    }
}

std::optional<int> RestClient::HttpStatusOf(const std::string& error) {
    const std::string_view prefix = Networking::Http::HttpClient::kStatusErrorPrefix;
    if (error.size() <= prefix.size() || error.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    int status = 0;
    const char* first = error.data() + prefix.size();
    const char* last = error.data() + error.size();
    const auto [end, ec] = std::from_chars(first, last, status);
    // The digits must reach the end of the text: "400" after the prefix gives 400, while "400 x"
    // stops early and gives nullopt.
    if (ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    return status;
}

}  // namespace Korvell::Session
