// Avatar pictures fetched by ImageDownloader through the HTTP client the Ludo UI
// installs, against a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "common/utilities/ImageDownloader.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "games/ludo/ui/popups/LudoPopupsSceneBuilder.h"
#include "networking/http/HttpClient.h"
#include "networking/support/TestHttpServer.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Utilities::ImageDownloader;
using Common::Utilities::Sprite;
using Networking::Testing::TestHttpServer;

// The call count is kept apart from the result, so a callback that never came can be told from one
// that reported failure.
struct Outcome {
    int calls = 0;
    bool ok = false;
    std::shared_ptr<const Sprite> sprite;
};

class AvatarDownloadTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Any fetcher left from before is cleared first, so the pictures really go through the
        // client installed on the next line.
        ImageDownloader::SetFetcher(nullptr);
        LudoPopupsSceneBuilder::InstallPictureClient();
    }
    void TearDown() override {
        // The client stops before the fetcher is removed and the engine goes down, so that its
        // work has ended by the time they disappear.
        Networking::Http::HttpClient::Instance().Shutdown();
        ImageDownloader::SetFetcher(nullptr);
        EngineFixture::TearDown();
    }
    // Plays frames until the callback ran (bounded against a hang, not a timing check).
    void FramesUntilAnswered(const Outcome& outcome) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (outcome.calls == 0 && std::chrono::steady_clock::now() < deadline) {
            Tick();
            // The short pause gives the network side time to work between frames; Tick alone would
            // spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Tick(0.02f, 3);  // anything late would show up here
    }
    // The callback writes into a local by reference, so the wait has to come before the return.
    Outcome Download(const std::string& url) {
        Outcome outcome;
        ImageDownloader::GetInstance()->LoadImageFromURL(
            url, [&outcome](bool ok, std::shared_ptr<const Sprite> s) {
                ++outcome.calls;
                outcome.ok = ok;
                outcome.sprite = std::move(s);
            });
        FramesUntilAnswered(outcome);
        return outcome;
    }
};

TEST_F(AvatarDownloadTest, PictureArrivesAsASprite) {
    // The explicit length of 29 is needed because the data contains zero bytes; without it the
    // string would end after the first eight. The size fields 0x40 and 0x20 give the 64 by 32
    // checked below, with no pixel data present.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29);
    TestHttpServer server([&](const auto&) { return TestHttpServer::Response{200, png}; });
    const Outcome outcome = Download(server.Url("/avatar.png"));
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.sprite->width, 64);
    EXPECT_EQ(outcome.sprite->height, 32);
    // The sprite keeps the downloaded bytes whole, all 29 of them.
    EXPECT_EQ(outcome.sprite->bytes->size(), png.size());
    EXPECT_EQ(Engine::GameObject::Find("ImageDownloader"), nullptr);
}

TEST_F(AvatarDownloadTest, FailedDownloadCallsBackOnceWithFalseAndLeavesNoObject) {
    TestHttpServer missing([](const auto&) { return TestHttpServer::Response{404, "not found"}; });
    TestHttpServer huge([](const auto&) {
        // The status is 200, so only the size, 1024 bytes over the limit, can make this download
        // fail.
        return TestHttpServer::Response{200, std::string(ImageDownloader::kMaxPictureBytes + 1024, 'x')};
    });
    for (const std::string& url : {missing.Url("/a.png"), huge.Url("/big.png")}) {
        SCOPED_TRACE(url);
        const Outcome outcome = Download(url);
        // Outcome starts with ok false and no sprite, so without this count a missing callback
        // would look like a correct failure.
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.sprite, nullptr);
        EXPECT_EQ(Engine::GameObject::Find("ImageDownloader"), nullptr);
    }
}

}  // namespace
}  // namespace Korvell::Games::Ludo
