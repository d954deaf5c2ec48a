// Outside input of the launch: the host's launch record (read, then logged masked and
// answered with a content error) and a replacement scene content document.
#include "common/config/SceneContent.h"
#include "common/debugger/LogMasking.h"
#include "common/host/ContentPackageError.h"
#include "common/json/JsonRecord.h"
#include "common/launch/DataFromPlatform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace Korvell::Common;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);

    const std::string masked = Debugger::LogMasking::MaskAuthToken(text);
    std::string error;
    if (const auto data = Json::Read<DataFromPlatform>(text, &error)) {
        // A token that was read must never survive masking of the text it came from.
        if (data->auth_token.size() >= 6 && masked.find(data->auth_token) != std::string::npos &&
            text.find("\"auth_token\"") != std::string_view::npos &&
            text.find(data->auth_token) == text.rfind(data->auth_token)) {
            std::abort();
        }
        const std::string record =
            ContentPackageError::FromLaunch(data->appID, data->poolID, data->game_name, "x").GetData();
        if (!Json::Read<ContentPackageError>(record)) {
            std::abort();  // what we send must read back
        }
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }

    Configuration::SceneContent::LoadText(text);
    Configuration::SceneContent::SectionText("ludo");
    return 0;
}
