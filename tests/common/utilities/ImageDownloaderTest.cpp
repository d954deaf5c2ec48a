/*
 * Checks how a picture download ends: with a sprite, with a failure, or with no callback once the
 * downloader has been destroyed. FetcherDouble takes the place of the network and keeps each
 * request's callbacks, so a test decides when and how often a request is answered. Record turns
 * the downloader's callback into an Outcome that the test reads after a Tick. The fetcher is
 * installed statically, so each test installs its own and removes it at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/utilities/ImageDownloader.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Common::Utilities {
namespace {

// Stands in for the HTTP client: records each request and lets the test answer it.
struct FetcherDouble {
    struct Request {
        std::string url;
        std::size_t maxBytes = 0;
        // Kept after the call returns, which lets a test answer late, twice or not at all.
        ImageDownloader::BytesReceived onBytes;
        ImageDownloader::Failed onError;
    };
    std::vector<Request> requests;

    void Install() {
        // The lambda holds a pointer to this object, so the double must outlive its time as the
        // installed fetcher.
        ImageDownloader::SetFetcher([this](const std::string& url, std::size_t maxBytes,
                                           ImageDownloader::BytesReceived onBytes,
                                           ImageDownloader::Failed onError) {
            requests.push_back({url, maxBytes, std::move(onBytes), std::move(onError)});
        });
    }
};

struct Outcome {
    // Tells a missing callback (0) and a repeated one (2 or more) from the single call expected;
    // ok alone could not.
    int calls = 0;
    bool ok = false;
    std::shared_ptr<const Sprite> sprite;
};

class ImageDownloaderTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fetcher.Install();
    }
    void TearDown() override {
        // The installed lambda points into this fixture, so it is removed before the fixture is
        // destroyed.
        ImageDownloader::SetFetcher(nullptr);
        EngineFixture::TearDown();
    }
    ImageDownloader::Callback Record() {
        return [this](bool ok, std::shared_ptr<const Sprite> sprite) {
            ++outcome.calls;
            outcome.ok = ok;
            outcome.sprite = std::move(sprite);
        };
    }
    // Builds the first 29 bytes of a PNG: signature, IHDR length and type, then the 13 bytes of
    // IHDR data. There is no checksum and no pixel data, so it serves only code that reads the
    // size from the header.
    static std::vector<std::uint8_t> Png(std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        for (std::uint32_t v : {w, h}) {
            // PNG stores numbers with the high byte first: a width of 300 becomes 0, 0, 1, 44.
            for (int shift = 24; shift >= 0; shift -= 8) {
                b.push_back(static_cast<std::uint8_t>(v >> shift));
            }
        }
        // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods 0.
        b.insert(b.end(), {8, 6, 0, 0, 0});
        return b;
    }

    FetcherDouble fetcher;
    Outcome outcome;
};

TEST_F(ImageDownloaderTest, PictureBecomesACentredSpriteAndTheObjectGoes) {
    ImageDownloader::GetInstance()->LoadImageFromURL("https://cdn.example/a.png", Record());
    ASSERT_EQ(fetcher.requests.size(), 1u);
    EXPECT_EQ(fetcher.requests[0].url, "https://cdn.example/a.png");
    EXPECT_EQ(fetcher.requests[0].maxBytes, ImageDownloader::kMaxPictureBytes);

    const auto bytes = Png(64, 48);
    fetcher.requests[0].onBytes(bytes);
    // A frame passes before the checks, so they hold whether the work ends inside onBytes or in
    // the next frame.
    Tick();

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.ok);
    ASSERT_NE(outcome.sprite, nullptr);
    EXPECT_EQ(outcome.sprite->name, "https://cdn.example/a.png");
    EXPECT_EQ(outcome.sprite->width, 64);
    EXPECT_EQ(outcome.sprite->height, 48);
    EXPECT_FLOAT_EQ(outcome.sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(outcome.sprite->pivot.y, 0.5f);
    EXPECT_EQ(*outcome.sprite->bytes, bytes);
    EXPECT_EQ(Engine::GameObject::Find("ImageDownloader"), nullptr);
}

TEST_F(ImageDownloaderTest, TransportFailureCallsBackOnceWithFalseAndLeavesNoObject) {
    ImageDownloader::GetInstance()->LoadImageFromURL("https://cdn.example/a.png", Record());
    ASSERT_EQ(fetcher.requests.size(), 1u);
    fetcher.requests[0].onError("HTTP 404");
    // A misbehaving client answering twice must not call back twice.
    fetcher.requests[0].onError("HTTP 404");
    fetcher.requests[0].onBytes(Png(1, 1));
    Tick();

    // Had the late picture been accepted, calls would be above 1 and ok would be true.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.sprite, nullptr);
    EXPECT_EQ(Engine::GameObject::Find("ImageDownloader"), nullptr);
}

TEST_F(ImageDownloaderTest, RefusedPicturesFailWithoutASprite) {
    struct Case {
        const char* name;
        std::string url;
        std::optional<std::vector<std::uint8_t>> answer;  // none: no request may be made
    };
    // The first three addresses must be turned down before the fetcher is asked. The last two are
    // fetched and fail on their body: one is empty, the other a single byte over the cap.
    const std::vector<Case> cases{
        {"local file address", "file:///etc/passwd", std::nullopt},
        {"other scheme", "ftp://cdn.example/a.png", std::nullopt},
        {"empty address", "", std::nullopt},
        {"empty body", "http://cdn.example/a.png", std::vector<std::uint8_t>{}},
        {"over the cap", "https://cdn.example/big.png",
         std::vector<std::uint8_t>(ImageDownloader::kMaxPictureBytes + 1, 0xFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The double and the outcome are shared by all cases, so both are reset; requests[0] then
        // belongs to the current case.
        fetcher.requests.clear();
        outcome = {};
        ImageDownloader::GetInstance()->LoadImageFromURL(c.url, Record());
        if (c.answer) {
            ASSERT_EQ(fetcher.requests.size(), 1u);
            fetcher.requests[0].onBytes(*c.answer);
        } else {
            EXPECT_TRUE(fetcher.requests.empty());
        }
        Tick();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(Engine::GameObject::Find("ImageDownloader"), nullptr);
    }
}

TEST_F(ImageDownloaderTest, NoClientInstalledFailsAtOnce) {
    // Undoes the Install from SetUp, leaving the downloader with nothing to send the request
    // through.
    ImageDownloader::SetFetcher(nullptr);
    ImageDownloader::GetInstance()->LoadImageFromURL("https://cdn.example/a.png", Record());
    Tick();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.ok);
}

TEST_F(ImageDownloaderTest, AnswerAfterTheDownloaderWasDestroyedIsDropped) {
    ImageDownloader* downloader = ImageDownloader::GetInstance();
    downloader->LoadImageFromURL("https://cdn.example/a.png", Record());
    // The request is still held by the double, so its onBytes can run after its downloader is
    // gone. The answer must then reach neither the destroyed object nor the caller's callback.
    Engine::GameObject::Destroy(&downloader->gameObject());
    Tick();
    ASSERT_EQ(fetcher.requests.size(), 1u);
    fetcher.requests[0].onBytes(Png(2, 2));
    Tick();
    EXPECT_EQ(outcome.calls, 0);
}

TEST(SpritePngSize, HeaderOnlyIsTrustedWhenWellFormed) {
    // Thirty bytes are enough to hold a size, so it is the wrong signature that gives 0 by 0. The
    // second input starts correctly but ends long before the size at offset 16.
    std::vector<std::uint8_t> notPng(30, 0);
    EXPECT_EQ(Sprite::PngSize(notPng), std::make_pair(0, 0));
    std::vector<std::uint8_t> truncated{0x89, 'P', 'N', 'G'};
    EXPECT_EQ(Sprite::PngSize(truncated), std::make_pair(0, 0));
}

}  // namespace
}  // namespace Korvell::Common::Utilities
