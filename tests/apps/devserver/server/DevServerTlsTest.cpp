/*
 * Writes a throw-away certificate and key as PEM files, starts a server whose options name both,
 * then connects to it twice over TLS on one port: first for an HTTPS POST, then for a secure
 * WebSocket session. The files must exist before the server is built. The certificate object is
 * declared before the server, so it is destroyed after it and the files stay in place for the
 * server's whole life.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/json.hpp>
#include <cstdio>

#include "apps/devserver/server/DevServerTestKit.h"

namespace Korvell::DevServer::Testing {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

// A throw-away self-signed certificate made for this test run only.
struct TestCertificate {
    TestCertificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Both offsets are seconds from the current time, so the certificate is valid from now for
        // 3600 seconds.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Using the subject as the issuer is what makes the certificate self-signed. The signature
        // covers every field set above, so signing has to come last.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
        certPath = ::testing::TempDir() + "devserver_test_cert.pem";
        keyPath = ::testing::TempDir() + "devserver_test_key.pem";
        if (FILE* f = std::fopen(certPath.c_str(), "w")) {
            PEM_write_X509(f, cert);
            std::fclose(f);
        }
        if (FILE* f = std::fopen(keyPath.c_str(), "w")) {
            // With no cipher and no passphrase the key is written unencrypted, so loading it asks
            // for no password.
            PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(f);
        }
        // The certificate holds its own reference to the key, so both objects are released here.
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~TestCertificate() {
        std::remove(certPath.c_str());
        std::remove(keyPath.c_str());
    }
    std::string certPath, keyPath;
};

TEST(DevServerTlsTest, ServesHttpsAndWssOnTheSamePort) {
    TestCertificate certificate;
    auto options = FastOptions();
    options.tlsCert = certificate.certPath;
    options.tlsKey = certificate.keyPath;
    TestServer server(options);

    net::io_context io;
    ssl::context context(ssl::context::tls_client);
    context.set_verify_mode(ssl::verify_none);  // the certificate is the test's own
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), server.Port());

    beast::ssl_stream<beast::tcp_stream> https(io, context);
    // The layers open from the bottom up: TCP connect, then the TLS handshake, and only then HTTP.
    beast::get_lowest_layer(https).connect(endpoint);
    https.handshake(ssl::stream_base::client);
    http::request<http::string_body> request{http::verb::post, "/api/checkGame", 11};
    request.set(http::field::host, "127.0.0.1");
    request.body() = R"({"gameId":"S1","playerName":"ann","playerMode":2})";
    // Derives Content-Length from the body, so it has to follow the body assignment.
    request.prepare_payload();
    http::write(https, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(https, buffer, response);
    const auto answer = boost::json::parse(response.body());
    // The address handed to the player must use the wss scheme and the very port that answered
    // this HTTPS request.
    EXPECT_EQ(answer.at("nodeIP").as_string(), "wss://127.0.0.1:" + std::to_string(server.Port()) + "/ludo");

    websocket::stream<beast::ssl_stream<beast::tcp_stream>> wss(io, context);
    beast::get_lowest_layer(wss).connect(endpoint);
    // The next layer is the TLS stream. Its handshake must finish before the WebSocket upgrade can
    // travel over it.
    wss.next_layer().handshake(ssl::stream_base::client);
    wss.handshake("127.0.0.1", "/ludo");
    wss.write(net::buffer(ConnectFrame("S1", "ann", "speed_regular", 2) + "\n"));
    beast::flat_buffer frame;
    wss.read(frame);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(beast::buffers_to_string(frame.data()).rfind("cona#", 0), 0u);
}

}  // namespace
}  // namespace Korvell::DevServer::Testing
