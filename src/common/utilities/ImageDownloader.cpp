/*
 * Takes one picture request from address check to a single callback. LoadImageFromURL stores the
 * callback and address, then passes the transfer to one process-wide fetcher, whose answers return
 * through lambdas holding a weak reference. Success and failure both end in Finish, which lets
 * only the first outcome through and destroys the scene object. A fetcher has to be installed
 * before a load, or the request fails at once.
 */
#include "common/utilities/ImageDownloader.h"

#include <exception>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "engine/core/GameObject.h"

namespace Korvell::Common::Utilities {
namespace {

using Debugger::Debug;

ImageDownloader::Fetcher& TheFetcher() {
    static ImageDownloader::Fetcher fetcher;
    return fetcher;
}

bool IsWebAddress(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        return url.size() > prefix.size() &&
               StringExtensions::IsEqualsIgnoreCase(std::string_view(url).substr(0, prefix.size()), prefix);
    };
    return starts("http://") || starts("https://");
}

}  // namespace

ImageDownloader* ImageDownloader::GetInstance() {
    return Engine::GameObject::Create("ImageDownloader")->AddComponent<ImageDownloader>();
}

void ImageDownloader::SetFetcher(Fetcher fetcher) {
    TheFetcher() = std::move(fetcher);
}

bool ImageDownloader::HasFetcher() {
    return static_cast<bool>(TheFetcher());
}

void ImageDownloader::LoadImageFromURL(const std::string& url, Callback callback) {
    callback_ = std::move(callback);
    url_ = url;
    Debug::Log("DownloadImage : " + url);
    // The callback is stored before these checks because Fail reports through it, here before
    // LoadImageFromURL has even returned.
    if (!IsWebAddress(url)) {
        Fail("not an http(s) address");
        return;
    }
    if (!TheFetcher()) {
        Fail("no picture client installed");
        return;
    }
    Engine::WeakRef<ImageDownloader> self(this);
    try {
        TheFetcher()(
            url, kMaxPictureBytes,
            [self](const std::vector<std::uint8_t>& bytes) {
                ImageDownloader* downloader = self.get();
                if (downloader == nullptr) {
                    return;
                }
                if (bytes.empty()) {
                    downloader->Fail("empty picture");
                    return;
                }
                // The limit given to the fetcher is checked again on the answer; exactly
                // kMaxPictureBytes still passes.
                if (bytes.size() > kMaxPictureBytes) {
                    downloader->Fail("picture larger than " + std::to_string(kMaxPictureBytes) + " bytes");
                    return;
                }
                auto sprite = std::make_shared<Sprite>();
                sprite->name = downloader->url_;
                // Bytes that are not a PNG leave the size at 0 by 0 and still count as success.
                std::tie(sprite->width, sprite->height) = Sprite::PngSize(bytes);
                sprite->bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes);
                downloader->Finish(true, std::move(sprite));
            },
            [self](const std::string& error) {
                if (ImageDownloader* downloader = self.get()) {
                    downloader->Fail(error);
                }
            });
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void ImageDownloader::Fail(const std::string& error) {
    Debug::LogError("DownloadImage failed : " + url_ + " : " + error);
    Finish(false, nullptr);
}

void ImageDownloader::Finish(bool ok, std::shared_ptr<const Sprite> sprite) {
    if (finished_) {
        return;
    }
    // The flag is set and the callback moved out before it runs, so a callback that re-enters this
    // object cannot be called twice.
    finished_ = true;
    Callback callback = std::move(callback_);
    Engine::GameObject::Destroy(&gameObject());
    if (callback) {
        try {
            callback(ok, std::move(sprite));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("DownloadImage callback failed : ") + e.what());
        }
    }
}

}  // namespace Korvell::Common::Utilities
