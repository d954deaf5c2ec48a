/*
 * Takes a set of form choices from stored settings through validation to a running game. Restore
 * fills the choices, VariantsFor and VariantFor keep the variant in step with the chosen game, and
 * Launch runs Check before it stores or starts anything. State between sessions lives in the
 * settings alone, and nothing is held in this class.
 */
#include "common/launch/StandAloneLauncher.h"
#include "common/extensions/StringExtensions.h"

#include "common/config/SceneContent.h"
#include "common/json/JsonRecord.h"
#include "common/launch/Launcher.h"
#include "engine/platform/Settings.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <cctype>

namespace Korvell::Common {
namespace {

using Engine::Settings;

std::string Lower(std::string_view text) {
    return Korvell::Common::StringExtensions::ToLowerAscii(text);
}

// Empty text counts as blank too, because all_of is true for an empty range. The unsigned char
// parameter keeps isspace defined for bytes above 127.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

struct ContentVersion {
    float assetBundleVersion = 0;
};
BOOST_DESCRIBE_STRUCT(ContentVersion, (), (assetBundleVersion))

}  // namespace

// Cookie, practice flag, environment and bundle path have no settings key, so they come back with
// their defaults.
StandAloneLauncher::Choices StandAloneLauncher::Restore() {
    Choices c;
    c.playerName = Settings::GetString("sa_playername", c.playerName);
    c.roomCode = Settings::GetString("sa_roomcode", c.roomCode);
    c.gameName = Settings::GetString("sa_gamename", c.gameName);
    c.gameVariant = Settings::GetString("sa_gametype", c.gameVariant);
    c.playerMode = Settings::GetInt("sa_playerMode", c.playerMode);
    return c;
}

std::vector<std::string> StandAloneLauncher::VariantsFor(std::string_view gameName) {
    const std::string game = Lower(gameName);
    if (game == "carrom") {
        return {"classic_regular", "classic_bo3", "freestyle_regular"};
    }
    if (game == "pool") {
        return {"classic_regular", "9ballpool_regular"};
    }
    if (game == "ludo") {
        return {"speed_regular", "classic_regular"};
    }
    return {};
}

// The game name matches in any case, but the variant must match exactly. For "Pool",
// "speed_regular" is not offered and becomes "classic_regular".
std::string StandAloneLauncher::VariantFor(std::string_view gameName, const std::string& variant) {
    const std::vector<std::string> offered = VariantsFor(gameName);
    if (offered.empty() || std::find(offered.begin(), offered.end(), variant) != offered.end()) {
        return variant;
    }
    return offered.front();
}

// Reports just the first failure, in the order game, player, room. The tests look for blank text
// and nothing else.
std::string StandAloneLauncher::Check(const Choices& choices) {
    if (Blank(choices.gameName)) {
        return "Enter valid game name i.e. 'carrom' or 'pool'.";
    }
    if (Blank(choices.playerName)) {
        return "Enter valid player name.";
    }
    if (Blank(choices.roomCode)) {
        return "Enter valid room code.";
    }
    return "";
}

std::string StandAloneLauncher::Launch(Launcher& launcher, const Choices& choices) {
    std::string refusal = Check(choices);
    if (!refusal.empty()) {
        return refusal;
    }
    // Splits at the first underscore: "classic_bo3" gives type "classic" and variant "bo3".
    // Without an underscore the whole text is the type. The npos test is needed because npos + 1
    // wraps to 0, which would return the whole text as the variant too.
    const std::size_t cut = choices.gameVariant.find('_');
    const std::string type = choices.gameVariant.substr(0, cut);
    const std::string variant =
        cut == std::string::npos ? std::string() : choices.gameVariant.substr(cut + 1);

    Settings::SetString("sa_playername", Lower(choices.playerName));
    Settings::SetString("sa_roomcode", choices.roomCode);
    Settings::SetString("sa_gamename", choices.gameName);
    Settings::SetString("sa_gametype", choices.gameVariant);
    Settings::SetInt("sa_playerMode", choices.playerMode);
    Settings::Save();

    // The record carries the content version the chosen game's build expects.
    float version = 0;
    // Sections are looked up by lower-case game name. The version stays 0 when there is no section
    // or it can't be read.
    if (const auto section = Configuration::SceneContent::SectionText(Lower(choices.gameName))) {
        if (const auto content = Json::Read<ContentVersion>(*section)) {
            version = content->assetBundleVersion;
        }
    }
    // LaunchGame doesn't receive these four as arguments, so they are put on the launcher before
    // the call.
    launcher.isPracticeGame = choices.isPracticeGame;
    launcher.asset_bundle_path = choices.assetBundlePath;
    launcher.asset_bundle_version = version;
    launcher.environment = choices.environment;
    launcher.LaunchGame(choices.gameName, choices.playerName, choices.roomCode, type, variant,
                        choices.playerMode, choices.awsAlbCookie);
    return "";
}

}  // namespace Korvell::Common
