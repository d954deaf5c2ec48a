#pragma once

#include "common/host/ContentPackageErrorData.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Korvell::Common {

struct BaseTable;

// The content-package error for the host: {"type":"assetBundleError","data":{...}}.
struct ContentPackageError {
    static constexpr std::string_view FileMissing = "Asset bundle file does not exist.";
    static constexpr std::string_view FileCorrupt = "Asset bundle file is corrupted or could not load.";
    static constexpr std::string_view VersionMismatch = "Asset bundle version mismatched.";

    std::string type = "assetBundleError";
    ContentPackageErrorData data;

    static ContentPackageError FromTable(const BaseTable& table, std::string_view message);
    // From the launch record's `appID`, `poolID` and `game_name` (as the host wrote it).
    static ContentPackageError FromLaunch(std::string_view appID, std::string_view poolID,
                                          std::string_view gameName, std::string_view message);

    std::string GetData() const;
};

BOOST_DESCRIBE_STRUCT(ContentPackageError, (), (type, data))

}  // namespace Korvell::Common
