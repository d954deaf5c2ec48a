/*
 * Builds the pool table's popups as nodes under one "Popups" root and hands back pointers to them.
 * Build creates them in a fixed order, because the settings panel needs the quit question and
 * because the order of siblings decides which popup draws on top. The rules popup is assembled
 * here in full: two constant tables hold the text, AddSlides turns each table into slide nodes and
 * tab marks, and BuildTutorial stores the results in the popup's lists. TutorialPopupBox later
 * picks one variant's lists and switches single slides on and off, so a slide and its tab mark
 * must share the same index.
 */
#include "games/pool/ui/popups/PoolPopupsSceneBuilder.h"

#include <array>

#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupWidgets.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/pool/ui/popups/TutorialPopupBox.h"

namespace Korvell::Games::Pool {
namespace {

using Common::UI::PopupWidgets;
using Engine::GameObject;

// The fields point at string literals, which lets the slide tables be constexpr and means that
// nothing here has to be freed.
struct Slide {
    // Goes into a column 1000 / N wide in the tab row, so it has to be a short word.
    const char* tab;
    const char* title;
    // Carries its own line breaks; the label it fills is 980 by 300 at size 32.
    const char* body;
};

// The order here is the order of the slides and tabs. The three missed turns named in the last
// slide match the 3 that GamePlayUIManager::UpdateScore counts from, so the two have to change
// together.
constexpr std::array<Slide, 4> kEightBallSlides{{
    {"Break", "The break", "The player who breaks shoots first from behind the head string.\n"
                           "The cue ball may be placed anywhere there."},
    {"Groups", "Solids and stripes", "The first ball pocketed after the break gives you its group:\n"
                                     "solids (1 to 7) or stripes (9 to 15)."},
    {"Eight", "The eight ball", "Pocket all seven of your group, then call a pocket\n"
                                "and sink the eight in it to win."},
    {"Fouls", "Fouls and skips", "A foul gives your opponent the ball in hand.\n"
                                 "Missing three turns loses the game."},
}};

// Three slides instead of four: AddSlides takes the count from the array's type, so adding an
// entry means changing the array size and nothing else in the layout code.
constexpr std::array<Slide, 3> kNineBallSlides{{
    {"Break", "The break", "The balls 1 to 9 are racked in a diamond.\n"
                           "The player who breaks shoots first."},
    {"Lowest", "Lowest ball first", "Every shot must first hit the lowest-numbered ball on the table.\n"
                                    "Any ball pocketed after that counts."},
    {"Nine", "The nine ball", "Pocket the nine on a legal shot to win.\n"
                              "Missing three turns loses the game."},
}};

// Appends one slide and one tab mark per entry to the two output lists, at matching positions,
// since ShowSlide uses one index for both. N is deduced from the table. The lists are not cleared
// first, so a second call with the same lists would add duplicates.
template <std::size_t N>
void AddSlides(GameObject* slidesParent, GameObject* tabsParent, const std::array<Slide, N>& slides,
               std::vector<GameObject*>& outSlides, std::vector<GameObject*>& outTabs) {
    // Splits the 1000-wide tab row evenly: four slides get 250 each, three get about 333.
    const float tabWidth = 1000.0f / static_cast<float>(N);
    for (std::size_t i = 0; i < N; ++i) {
        GameObject* slide = PopupWidgets::Node(slidesParent, std::string("Slide") + std::to_string(i), {0.5f, 0.5f},
                                               {1000, 480});
        PopupWidgets::Label(slide, "Title", slides[i].title, {0.5f, 0.85f}, {1000, 70}, 44)->bold = true;
        PopupWidgets::Label(slide, "Body", slides[i].body, {0.5f, 0.45f}, {980, 300}, 32);
        // Slides start hidden; TutorialPopupBox::ShowSlide turns on the one to be read.
        slide->SetActive(false);
        // The centre of column i as a fraction of the row. With four slides the centres fall at
        // 0.125, 0.375, 0.625 and 0.875.
        outSlides.push_back(slide);
        // The tab row: every tab's name, the current one marked.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(N);
        PopupWidgets::Label(tabsParent, std::string("TabName") + std::to_string(i), slides[i].tab, {x, 0.5f},
                            {tabWidth, 60}, 28);
        // The mark is a thin bar at the bottom of the column, 20 narrower than the column so that
        // neighbouring bars keep a gap. It is a separate node from the name, so the names stay
        // visible while ShowSlide switches just the bars.
        Engine::Image* mark = PopupWidgets::Panel(tabsParent, std::string("Tab") + std::to_string(i),
                                                  "ui_toggle_on", {x, 0.0f}, {tabWidth - 20, 8});
        mark->gameObject().SetActive(false);
        outTabs.push_back(&mark->gameObject());
    }
}

// Creates the rules popup with both variants' slides in it; which set is seen is left to
// TutorialPopupBox::SelectVariant.
TutorialPopupBox* BuildTutorial(GameObject* parent) {
    GameObject* root = PopupWidgets::Node(parent, "TutorialPopup", {0.5f, 0.5f}, {0, 0});
    // The root is inactive while the popup is put together, because TutorialPopupBox::Awake copies
    // the slide lists and these are filled only further down.
    root->SetActive(false);
    auto* popup = root->AddComponent<TutorialPopupBox>();
    popup->canDestroy = false;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    GameObject* box = &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {1200, 800})->gameObject();
    PopupWidgets::Label(box, "Title", "Rules", {0.5f, 0.93f}, {1000, 70}, 44)->bold = true;
    // The two variants' parents lie at the same place and size, so just one pair may be active at
    // a time; SelectVariant sees to that.
    popup->eightBallTabsParent = PopupWidgets::Node(box, "EightBallTabs", {0.5f, 0.82f}, {1000, 60});
    popup->nineBallTabsParent = PopupWidgets::Node(box, "NineBallTabs", {0.5f, 0.82f}, {1000, 60});
    popup->eightBallSlidesParent = PopupWidgets::Node(box, "EightBallSlides", {0.5f, 0.45f}, {1000, 480});
    popup->nineBallSlidesParent = PopupWidgets::Node(box, "NineBallSlides", {0.5f, 0.45f}, {1000, 480});
    AddSlides(popup->eightBallSlidesParent, popup->eightBallTabsParent, kEightBallSlides, popup->eightBallSlides,
              popup->eightBallTabs);
    AddSlides(popup->nineBallSlidesParent, popup->nineBallTabsParent, kNineBallSlides, popup->nineBallSlides,
              popup->nineBallTabs);
    popup->prevButton =
        PopupWidgets::ButtonWithLabel(box, "PrevButton", "ui_button_green", "<", {0.1f, 0.1f}, {140, 90});
    popup->nextButton =
        PopupWidgets::ButtonWithLabel(box, "NextButton", "ui_button_green", ">", {0.9f, 0.1f}, {140, 90});
    popup->backButton =
        PopupWidgets::ButtonWithLabel(box, "BackButton", "ui_button_red", "Back", {0.5f, 0.1f}, {260, 90});
    // The listeners capture the bare popup pointer. The buttons sit below the popup's own root, so
    // they belong to the same branch of the scene as the object they call.
    popup->prevButton->onClick.AddListener([popup] { popup->OnPrevious(); });
    popup->nextButton->onClick.AddListener([popup] { popup->OnNext(); });
    popup->backButton->onClick.AddListener([popup] { popup->OnBack(); });
    return popup;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& PoolPopupsSceneBuilder::EmojiIds() {
    static const std::vector<std::string> ids{"laugh", "love", "clap", "angry", "cry", "wow", "cool", "thumbsup"};
    return ids;
}

// Returns bare pointers to objects that live in the scene under the canvas. Calling it twice would
// create a second set of popups and point GenericPopup::Template at the newer one.
PoolPopupsSceneBuilder::Popups PoolPopupsSceneBuilder::Build(GameObject* canvas) {
    Popups p;
    p.root = PopupWidgets::Node(canvas, "Popups", {0.5f, 0.5f}, {0, 0});
    p.tutorial = BuildTutorial(p.root);
    p.prizeInfo = Common::UI::PriceInfoPopupBox::CreateUnder(p.root, {});
    Common::UI::EmojiPopupBox::Options chat;
    chat.objectName = "ChatPopup";
    chat.emojiIds = EmojiIds();
    chat.showClip = "ShowChat";
    chat.hideClip = "HideChat";
    chat.disabledMessage = "Chat is disabled. Switch it on in the settings.";
    chat.hideEmojisWhileChatOff = true;
    p.chat = Common::UI::EmojiPopupBox::CreateUnder(p.root, chat);
    Common::UI::QuitPopupBox::Options quit;
    quit.message = "Are you sure you want to quit?";
    quit.realTableMessage = "Are you sure you want to quit?\nYour entry fee will be deducted.";
    quit.closesOthers = true;
    p.quit = Common::UI::QuitPopupBox::CreateUnder(p.root, quit);
    // After the quit question's creation, then the question moved last, so that it
    // draws above the settings panel that opens it.
    p.settings = Common::UI::SettingsPopupBox::CreateUnder(p.root, p.quit, {});
    p.quit->gameObject().SetParent(p.root, false);
    Common::UI::GenericPopup::Look look;
    look.objectName = "PoolGenericPopup";
    look.closeButton = true;
    p.genericTemplate = Common::UI::GenericPopup::CreateUnder(p.root, look);
    p.genericTemplate->gameObject().SetName("PoolGenericPopupTemplate");
    // Template is a static shared by GenericPopup's users, so it has to be set before a popup is
    // to be made from this scene's template.
    Common::UI::GenericPopup::Template = p.genericTemplate;
    return p;
}

}  // namespace Korvell::Games::Pool
