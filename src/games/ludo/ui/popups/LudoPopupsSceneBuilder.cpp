/*
 * Assembles the table's popups under one root and installs what they rely on. Build sets up the
 * picture fetcher, the status record and the theme manager before it creates the first popup, then
 * returns pointers to the popups. The generic popup is made as a template and published through a
 * static pointer.
 */
#include "games/ludo/ui/popups/LudoPopupsSceneBuilder.h"

#include "common/popups/PopupWidgets.h"
#include "common/utilities/ImageDownloader.h"
#include "engine/core/GameObject.h"
#include "games/ludo/themes/ThemeManager.h"
#include "games/ludo/ui/popups/LudoPopupTable.h"
#include "games/ludo/ui/popups/ReportPopupBox.h"
#include "games/ludo/ui/popups/RulesPopup.h"
#include "games/ludo/ui/popups/ThemesPopup.h"
#include "networking/http/HttpClient.h"

namespace Korvell::Games::Ludo {

LudoPopupsSceneBuilder::Popups LudoPopupsSceneBuilder::Build(Engine::GameObject* canvas) {
    InstallPictureClient();
    PopupBox::SetStatusRecord(LudoPopupTable::StatusRecord());
    Popups p;
    // The theme picker applies themes through the scene's theme manager.
    if (Themes::ThemeManager::instance == nullptr) {
        Engine::GameObject::Create("ThemeManager")->AddComponent<Themes::ThemeManager>();
    }
    p.root = PopupWidgets::Node(canvas, "Popups", {0.5f, 0.5f}, {0, 0});
    p.rules = RulesPopup::CreateUnder(p.root);
    p.prizeInfo = PriceInfoPopupBox::CreateUnder(p.root, LudoPopupTable::PrizeInfo());
    p.themes = ThemesPopup::CreateUnder(p.root);
    p.emoji = EmojiPopupBox::CreateUnder(p.root, LudoPopupTable::Emoji());
    p.report = ReportPopupBox::CreateUnder(p.root);
    // Has to exist before the settings popup, which receives it as an argument.
    p.quit = QuitPopupBox::CreateUnder(p.root, LudoPopupTable::Quit());
    // After the quit popup so that the question draws above the settings panel.
    p.settings = SettingsPopupBox::CreateUnder(p.root, p.quit, LudoPopupTable::Settings());
    p.quit->gameObject().SetParent(p.root, false);  // last child: drawn on top
    p.genericTemplate = UI::LudoGenericPopup::CreateUnder(p.root, LudoPopupTable::Generic());
    // Gives the template a name of its own, distinct from the object name in
    // LudoPopupTable::Generic.
    p.genericTemplate->gameObject().SetName("LudoGenericPopupTemplate");
    // A static pointer, so building again makes the newest template the current one.
    UI::LudoGenericPopup::Template = p.genericTemplate;
    return p;
}

// Does nothing when a fetcher is already set, so one installed earlier stays in use and repeated
// builds are harmless.
void LudoPopupsSceneBuilder::InstallPictureClient() {
    if (Common::Utilities::ImageDownloader::HasFetcher()) {
        return;
    }
    Common::Utilities::ImageDownloader::SetFetcher(
        [](const std::string& url, std::size_t maxBytes,
           Common::Utilities::ImageDownloader::BytesReceived onBytes,
           Common::Utilities::ImageDownloader::Failed onError) {
            Networking::Http::HttpClient::Options options;
            // Carries the caller's size limit over to the HTTP request.
            options.maxResponseBytes = maxBytes;
            // The callbacks are the lambda's own parameters, so they can be moved on. The client
            // is looked up per download rather than held.
            Networking::Http::HttpClient::Instance().GetBytes(url, std::move(onBytes), std::move(onError),
                                                              options);
        });
}

}  // namespace Korvell::Games::Ludo
