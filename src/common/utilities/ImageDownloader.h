#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/utilities/Sprite.h"
#include "engine/core/Component.h"

namespace Korvell::Common::Utilities {

// Fetches one picture (a player's avatar) and hands it back as a Sprite. One downloader
// per request, on its own scene object "ImageDownloader", which destroys itself after
// the single callback. Main thread.
//
// The transfer itself is the installed Fetcher (the HTTP client's picture GET, installed
// by the game layer; tests install a double). Only http and https addresses are
// fetched, and a picture larger than kMaxPictureBytes is refused.
class ImageDownloader : public Engine::Component {
  public:
    using Callback = std::function<void(bool ok, std::shared_ptr<const Sprite> sprite)>;
    using BytesReceived = std::function<void(const std::vector<std::uint8_t>& bytes)>;
    using Failed = std::function<void(const std::string& error)>;
    // Starts a GET of `url` whose answer may hold at most `maxBytes`; calls exactly one
    // of the two callbacks later on the main thread (or never, if cancelled).
    using Fetcher = std::function<void(const std::string& url, std::size_t maxBytes, BytesReceived onBytes,
                                       Failed onError)>;

    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

    static ImageDownloader* GetInstance();
    static void SetFetcher(Fetcher fetcher);
    static bool HasFetcher();

    // `callback` runs once: (true, sprite) or (false, nullptr). It does not run when the
    // downloader's object was destroyed first (the scene went away).
    void LoadImageFromURL(const std::string& url, Callback callback);

  private:
    void Finish(bool ok, std::shared_ptr<const Sprite> sprite);
    void Fail(const std::string& error);

    Callback callback_;
    std::string url_;
    bool finished_ = false;
};

}  // namespace Korvell::Common::Utilities
