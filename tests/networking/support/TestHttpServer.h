#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvell::Networking::Testing {

// A loopback HTTP/1.1 server for tests (https:// with a certificate), on its own
// thread. Each request is recorded and answered by the handler, after its delay.
class TestHttpServer {
  public:
    struct Request {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;  // names lower-cased
        std::string body;
    };
    struct Response {
        unsigned status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };
    using Handler = std::function<Response(const Request&)>;

    explicit TestHttpServer(Handler handler, std::string certificatePem = {}, std::string privateKeyPem = {});
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    uint16_t Port() const;
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const;
    std::vector<Request> Requests() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvell::Networking::Testing
