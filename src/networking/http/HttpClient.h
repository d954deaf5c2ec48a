#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvell::Networking::Http {

// Asynchronous HTTP(S) requests on one worker thread ("KorvellHttp") driving a libcurl
// multi handle. For each request exactly one of the two callbacks runs, on the main
// thread (through the main-thread event queue): success with the body of a 2xx/3xx
// answer, or failure with a text (an HTTP error status is a failure whose text
// carries the status). TLS peer and host verification are always on. A cancelled
// request, and every request still in flight at Shutdown, gets no callback at all,
// not even one already queued for the main thread. Any thread may call.
class HttpClient {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Success = std::function<void(const std::string& body)>;
    using BytesSuccess = std::function<void(const std::vector<std::uint8_t>& bytes)>;
    using Failure = std::function<void(const std::string& error)>;
    using RequestId = std::uint64_t;

    // A failure for an HTTP error status is this text and the status ("HTTP error 404").
    static constexpr std::string_view kStatusErrorPrefix = "HTTP error ";

    struct Options {
        std::chrono::milliseconds connectTimeout{10'000};
        std::chrono::milliseconds totalTimeout{30'000};
        std::string caFile;  // trusted CAs (PEM) in place of the system store; tests only
        std::size_t maxResponseBytes = 16 * 1024 * 1024;
    };

    static HttpClient& Instance();

    // POSTs `jsonBody` with "Content-Type: application/json" and `headers`.
    RequestId PostJson(const std::string& url, const std::string& jsonBody, const Headers& headers,
                       Success onSuccess, Failure onFailure, const Options& options);
    RequestId PostJson(const std::string& url, const std::string& jsonBody, const Headers& headers,
                       Success onSuccess, Failure onFailure);
    // GETs raw bytes (a picture).
    RequestId GetBytes(const std::string& url, BytesSuccess onSuccess, Failure onFailure,
                       const Options& options);
    RequestId GetBytes(const std::string& url, BytesSuccess onSuccess, Failure onFailure);

    // No callback runs for this request afterwards.
    void Cancel(RequestId id);
    // Cancels every request and stops the worker thread (joined). A later request
    // starts a new worker.
    void Shutdown();
    // Requests not yet completed or cancelled.
    std::size_t InFlight() const;

    struct Impl;

  private:
    HttpClient();
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvell::Networking::Http
