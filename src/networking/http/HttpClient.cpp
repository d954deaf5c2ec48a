/*
 * Runs HTTP transfers on one worker thread and hands their results to the main thread. A public
 * call fills a Request and passes it to Submit, which checks the headers, enters it in live and
 * pending and wakes the worker. Run puts it on the multi handle, drives the transfer and gives the
 * result to Finish, which posts the matching callback. Finish answers only requests it still finds
 * in live, so one taken out earlier by Cancel or Shutdown gets no answer. The mutex guards the
 * queues, live and worker, while libcurl transfers run without it.
 */
#include "networking/http/HttpClient.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "common/debugger/Debug.h"
#include "networking/threads/MainThreadWake.h"

namespace Korvell::Networking::Http {

using Common::Debugger::Debug;

namespace {

struct Request {
    HttpClient::RequestId id = 0;
    std::string url;
    bool post = false;
    std::string body;
    HttpClient::Headers headers;
    HttpClient::Options options;
    std::function<void(std::string&&)> onSuccess;  // wraps text or bytes
    HttpClient::Failure onFailure;
    // Set under the mutex by Cancel and Shutdown but read without it by the worker and by queued
    // callbacks, hence atomic.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    std::uint64_t generation = 0;  // HttpClient's generation when submitted

    // Worker thread only:
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string response;
    bool tooLarge = false;
    // libcurl writes its detail text here during the transfer. It starts zeroed, so an empty first
    // byte tells Finish that there is no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// CR or LF would end the header line early and turn the rest into another header; NUL would cut
// the text short at c_str(). An empty string passes, so Submit tests for an empty name itself.
bool IsValidHeaderPart(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// libcurl calls this for each piece of the body. The limit is tested before appending, so response
// never grows past it: with the default of 16777216 bytes, a body of exactly that size passes and
// one more byte aborts. Returning less than was offered makes libcurl end the transfer with a
// write error, which Finish rewords through tooLarge.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const size_t bytes = size * count;
    if (request->response.size() + bytes > request->options.maxResponseBytes) {
        request->tooLarge = true;
        return 0;  // aborts the transfer
    }
    request->response.append(data, bytes);
    return bytes;
}

}  // namespace

struct HttpClient::Impl {
    mutable std::mutex mutex;
    std::deque<std::shared_ptr<Request>> pending;        // submitted, not yet on the multi handle
    std::map<RequestId, std::shared_ptr<Request>> live;  // submitted, not finished or cancelled
    // Cancelled ids whose easy handles the worker still has to take off its multi handle.
    std::vector<RequestId> cancels;
    // One worker with its own multi handle; Shutdown retires it and a later request
    // starts a new one, so a retiring worker never touches the new one's handle.
    struct Worker {
        CURLM* multi = nullptr;
        std::thread thread;
        bool stop = false;  // guarded by mutex
    };
    std::shared_ptr<Worker> worker;
    std::atomic<RequestId> nextId{1};
    // Raised by Shutdown: answers already queued for the main thread are then dropped.
    std::atomic<std::uint64_t> generation{0};

    RequestId Submit(std::shared_ptr<Request> request);
    void Cancel(RequestId id);
    void Shutdown();
    void Run(Worker& self);
    // Call with the mutex held, which keeps Shutdown from retiring the worker meanwhile. libcurl
    // remembers a wakeup sent while nobody polls, so the next curl_multi_poll returns at once and
    // no submission waits out the timeout.
    void Wake() {
        if (worker) {
            curl_multi_wakeup(worker->multi);
        }
    }
    static bool Start(CURLM* multi, std::shared_ptr<Request>& request);
    void Finish(Request& request, CURLcode code);
    void Fail(const std::shared_ptr<Request>& request, std::string error);
    void Succeed(const std::shared_ptr<Request>& request, std::string body);
    bool Wanted(const Request& request) const {
        return !*request.cancelled && generation == request.generation;
    }
};

// Answers go to the main thread through MainThreadWake: a frame loop sleeping between
// frames runs them at once instead of after its pacing sleep.
void HttpClient::Impl::Fail(const std::shared_ptr<Request>& request, std::string error) {
    MainThreadWake::Post(
        [this, request, onFailure = std::move(request->onFailure), error = std::move(error)] {
            // Tested when the event runs, not when it is posted, so a Shutdown in between still
            // suppresses the callback.
            if (Wanted(*request) && onFailure) {
                onFailure(error);
            }
        });
}

// The callback moves out of the request and the captured request keeps the flags for Wanted alive.
// The lambda is mutable so that the body can be moved on without a copy.
void HttpClient::Impl::Succeed(const std::shared_ptr<Request>& request, std::string body) {
    MainThreadWake::Post(
        [this, request, onSuccess = std::move(request->onSuccess), body = std::move(body)]() mutable {
            if (Wanted(*request) && onSuccess) {
                onSuccess(std::move(body));
            }
        });
}

HttpClient::RequestId HttpClient::Impl::Submit(std::shared_ptr<Request> request) {
    request->id = nextId++;
    request->generation = generation;
    for (const auto& [name, value] : request->headers) {
        if (name.empty() || !IsValidHeaderPart(name) || !IsValidHeaderPart(value) ||
            name.find(':') != std::string::npos) {
            // A bad header is reported like other failures, through a posted callback, and the
            // request never enters live or reaches the worker. A name holding line breaks or NUL
            // is shown as "?" to keep those characters out of the error text.
            Fail(request, "invalid request header: " + (IsValidHeaderPart(name) ? name : std::string("?")));
            return request->id;
        }
    }
    std::lock_guard lock(mutex);
    if (!worker) {
        auto created = std::make_shared<Worker>();
        created->multi = curl_multi_init();
        if (!created->multi) {
            Fail(request, "HTTP client could not start");
            return request->id;
        }
        // The thread gets a plain pointer, so the Worker must outlive it; Shutdown holds its
        // reference until the join. multi is set before this point because Run reads it without
        // the lock.
        created->thread = std::thread([this, raw = created.get()] { Run(*raw); });
        worker = created;
    }
    live.emplace(request->id, request);
    pending.push_back(request);
    Wake();
    return request->id;
}

// Unknown, finished and already cancelled ids are ignored. The flag stops a request that Run has
// not started yet, and the queued id stops one already on the multi handle.
void HttpClient::Impl::Cancel(RequestId id) {
    std::lock_guard lock(mutex);
    auto found = live.find(id);
    if (found == live.end()) {
        return;
    }
    *found->second->cancelled = true;
    live.erase(found);
    cancels.push_back(id);
    Wake();
}

void HttpClient::Impl::Shutdown() {
    std::shared_ptr<Worker> retired;
    {
        std::lock_guard lock(mutex);
        // Requests that Finish has already removed from live are out of reach of the loop below.
        // The new generation covers them: an answer submitted under 0 no longer matches once this
        // makes it 1.
        ++generation;
        for (auto& [id, request] : live) {
            *request->cancelled = true;
        }
        live.clear();
        pending.clear();
        cancels.clear();
        if (worker) {
            worker->stop = true;
            // Must come before worker is moved away, since Wake reads it. Otherwise the join could
            // wait up to a full poll timeout.
            Wake();
        }
        retired = std::move(worker);
        worker = nullptr;
    }
    if (retired) {
        if (retired->thread.get_id() == std::this_thread::get_id()) {
            retired->thread.detach();  // never happens from a callback: those run on the main thread
        } else {
            // Joined without the mutex, because Run takes it at the top of its loop and in Finish;
            // holding it here would deadlock. Run also removes its easy handles before it returns,
            // which has to happen before the multi handle is cleaned up.
            retired->thread.join();
        }
        curl_multi_cleanup(retired->multi);
    }
}

// Builds the easy handle and adds it to the multi handle, on the worker thread. On a false return,
// request->easy tells the caller whether a handle was created.
bool HttpClient::Impl::Start(CURLM* multi, std::shared_ptr<Request>& request) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        return false;
    }
    request->easy = easy;
    const auto& options = request->options;
    curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    // Lets Run get from a finished easy handle back to its Request. The raw pointer stays valid
    // because active holds a reference.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which does not work in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    // libcurl takes a total timeout of zero as no limit, and a connect timeout of zero as its own
    // default.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Korvell");
    if (request->post) {
        request->headerList = curl_slist_append(request->headerList, "Content-Type: application/json");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
        // libcurl keeps this pointer instead of copying the body, so request->body must stay
        // unchanged until the transfer ends. The explicit size above lets the body contain NUL
        // bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
    }
    for (const auto& [name, value] : request->headers) {
        request->headerList = curl_slist_append(request->headerList, (name + ": " + value).c_str());
    }
    if (request->headerList) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headerList);
    }
    return curl_multi_add_handle(multi, easy) == CURLM_OK;
}

// Runs on the worker thread. Looking up and erasing under one lock settles a race with Cancel:
// whichever removes the entry first wins. The lock is released before anything is logged or
// posted.
void HttpClient::Impl::Finish(Request& request, CURLcode code) {
    std::shared_ptr<Request> owned;
    {
        std::lock_guard lock(mutex);
        auto found = live.find(request.id);
        if (found != live.end()) {
            owned = found->second;
            live.erase(found);
        }
    }
    if (!owned) {
        return;  // cancelled meanwhile
    }
    if (code != CURLE_OK) {
        // An oversized body reaches this point as a generic write error, so the flag picks the
        // clearer text and leaves libcurl's detail out.
        std::string error = request.tooLarge ? std::string("response larger than the limit")
                                             : std::string(curl_easy_strerror(code));
        if (!request.tooLarge && request.errorBuffer[0] != '\0') {
            error += ": ";
            error += request.errorBuffer;
        }
        Debug::LogWarning("HTTP request failed: " + error);
        Fail(owned, std::move(error));
        return;
    }
    long status = 0;
    curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
    // libcurl reports CURLE_OK for HTTP error answers too, so the status needs its own test.
    // Redirects are not followed by default: a 302 counts as success with its own body, while 404
    // fails.
    if (status >= 400) {
        Debug::LogWarning("HTTP request failed with status " + std::to_string(status));
        Fail(owned, std::string(kStatusErrorPrefix) + std::to_string(status));
        return;
    }
    Succeed(owned, std::move(request.response));
}

// Each round takes over the queued work under the lock, then removes cancelled transfers, adds new
// ones, advances them all, collects the finished ones and sleeps. Only this thread touches active
// and the easy handles.
void HttpClient::Impl::Run(Worker& self) {
    pthread_setname_np(pthread_self(), "KorvellHttp");
    CURLM* multi = self.multi;
    std::map<RequestId, std::shared_ptr<Request>> active;  // on the multi handle
    // An easy handle must leave the multi handle before it is cleaned up, and its header list must
    // last until then because libcurl does not copy it.
    const auto release = [multi](Request& request) {
        curl_multi_remove_handle(multi, request.easy);
        curl_easy_cleanup(request.easy);
        curl_slist_free_all(request.headerList);
        request.easy = nullptr;
        request.headerList = nullptr;
    };
    for (;;) {
        std::deque<std::shared_ptr<Request>> added;
        std::vector<RequestId> cancelled;
        bool stop = false;
        {
            std::lock_guard lock(mutex);
            stop = self.stop;
            // Once stopped, this worker must leave the queues alone: a request submitted after
            // Shutdown belongs to the next worker.
            if (!stop) {
                added.swap(pending);
                cancelled.swap(cancels);
            }
        }
        if (stop) {
            break;
        }
        for (auto id : cancelled) {
            if (auto found = active.find(id); found != active.end()) {
                release(*found->second);
                active.erase(found);
            }
        }
        for (auto& request : added) {
            // Catches requests cancelled before they were started; these have no entry in active
            // for the loop above to find.
            if (*request->cancelled) {
                continue;
            }
            if (!Start(multi, request)) {
                if (request->easy) {
                    curl_easy_cleanup(request->easy);
                    request->easy = nullptr;
                }
                // The easy handle is gone by now, which works because Finish reads it only when
                // the code is CURLE_OK.
                Finish(*request, CURLE_FAILED_INIT);
                continue;
            }
            active.emplace(request->id, request);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Request* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
            // Copied out because the message is no longer valid once its easy handle has been
            // removed.
            const CURLcode code = message->data.result;
            auto found = active.find(request->id);
            // Holds the request through release, after active and live have both dropped their
            // references.
            auto keep = found->second;
            active.erase(found);
            // Comes before release because Finish still reads the status from the easy handle.
            Finish(*keep, code);
            release(*keep);
        }
        // Sleeps until there is socket activity, a Wake or one second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by a stop are released without Finish, so they post no callback.
    for (auto& [id, request] : active) {
        release(*request);
    }
}

HttpClient& HttpClient::Instance() {
    // Never destroyed: a worker may still be running while the process exits.
    static HttpClient* instance = [] {
        // Has to precede other libcurl use. The static's initializer runs once even when several
        // threads make the first call together.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return new HttpClient();
    }();
    return *instance;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::RequestId HttpClient::PostJson(const std::string& url, const std::string& jsonBody,
                                           const Headers& headers, Success onSuccess, Failure onFailure,
                                           const Options& options) {
    auto request = std::make_shared<Request>();
    request->url = url;
    request->post = true;
    request->body = jsonBody;
    request->headers = headers;
    request->options = options;
    request->onSuccess = [onSuccess = std::move(onSuccess)](std::string&& body) {
        if (onSuccess) {
            onSuccess(body);
        }
    };
    request->onFailure = std::move(onFailure);
    return impl_->Submit(std::move(request));
}

HttpClient::RequestId HttpClient::PostJson(const std::string& url, const std::string& jsonBody,
                                           const Headers& headers, Success onSuccess, Failure onFailure) {
    return PostJson(url, jsonBody, headers, std::move(onSuccess), std::move(onFailure), Options{});
}

HttpClient::RequestId HttpClient::GetBytes(const std::string& url, BytesSuccess onSuccess, Failure onFailure,
                                           const Options& options) {
    auto request = std::make_shared<Request>();
    request->url = url;
    request->options = options;
    // Converts each char to an unsigned byte, so a char of -1 arrives as 255. post stays false,
    // which leaves libcurl at its default method, GET.
    request->onSuccess = [onSuccess = std::move(onSuccess)](std::string&& body) {
        if (onSuccess) {
            onSuccess(std::vector<std::uint8_t>(body.begin(), body.end()));
        }
    };
    request->onFailure = std::move(onFailure);
    return impl_->Submit(std::move(request));
}

HttpClient::RequestId HttpClient::GetBytes(const std::string& url, BytesSuccess onSuccess,
                                           Failure onFailure) {
    return GetBytes(url, std::move(onSuccess), std::move(onFailure), Options{});
}

void HttpClient::Cancel(RequestId id) {
    impl_->Cancel(id);
}

void HttpClient::Shutdown() {
    impl_->Shutdown();
}

// A request stops counting when Finish takes it, so this can be 0 while its callback is still
// queued for the main thread.
std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->live.size();
}

}  // namespace Korvell::Networking::Http
