#include "common/json/JsonDocument.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/parse_options.hpp>
#include <boost/json/value.hpp>

#include <optional>

namespace Korvell::Common::Json {
namespace {

boost::json::parse_options Options() {
    boost::json::parse_options options;
    options.max_depth = JsonDocument::kMaxDepth;
    return options;
}

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

}  // namespace

struct JsonDocument::Impl {
    // Small bodies (most messages) are parsed without touching the heap.
    unsigned char buffer[4096];
    boost::json::monotonic_resource resource{buffer, sizeof buffer};
    std::optional<boost::json::value> root;  // allocated from `resource`
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text, std::string* error) {
    impl_->root.reset();
    impl_->resource.release();
    if (IsBlank(text)) {
        if (error) {
            *error = "not JSON: the text is empty";
        }
        return false;
    }
    boost::system::error_code ec;
    try {
        boost::json::value parsed = boost::json::parse(boost::json::string_view(text.data(), text.size()), ec,
                                                       boost::json::storage_ptr(&impl_->resource), Options());
        if (!ec) {
            impl_->root.emplace(std::move(parsed));  // the move keeps the monotonic storage
        }
    } catch (const std::exception& e) {  // allocation failure only
        if (error) {
            *error = std::string("not JSON: ") + e.what();
        }
        return false;
    }
    if (ec) {
        if (error) {
            *error = "not JSON: " + ec.message();
        }
        return false;
    }
    return true;
}

const boost::json::value& JsonDocument::Root() const {
    static const boost::json::value kNull;
    return impl_->root ? *impl_->root : kNull;
}

boost::json::value JsonDocument::ParseTrusted(std::string_view text, boost::json::value*) {
    boost::system::error_code ec;
    boost::json::value v =
        boost::json::parse(boost::json::string_view(text.data(), text.size()), ec, {}, Options());
    if (ec) {
        return nullptr;
    }
    return v;
}

}  // namespace Korvell::Common::Json
