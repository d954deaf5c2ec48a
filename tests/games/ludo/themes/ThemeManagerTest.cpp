/*
 * Checks how a theme choice travels from ThemeManager to the objects that wear it, using small
 * scenes built by hand. Components get their entries while their object is inactive, and enabling
 * the object applies the entry for the current theme. ChangeTheme then stores the identifier under
 * "ThemeIdentifier" and makes the enabled components choose again, falling back to "default" when
 * no entry matches. The setting and the listeners are reached through static calls, so the tests
 * depend on the fixture to start each one without a stored theme.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/ludo/themes/ButtonSpriteState.h"
#include "games/ludo/themes/ThemeColorComponent.h"
#include "games/ludo/themes/ThemeComponent.h"
#include "games/ludo/themes/ThemeManager.h"
#include "games/ludo/themes/ThemePawnComponent.h"
#include "games/ludo/themes/ThemeSpriteComponent.h"
#include "games/ludo/themes/ThemeSpriteSwapButtonComponent.h"
#include "games/ludo/themes/ThemeUIImageComponent.h"

namespace Korvell::Games::Ludo::Themes {
namespace {

// Stands in for a pawn and keeps each sprite list in order of arrival, so a test can read the
// latest with back() and detect further calls by the size.
struct PawnDouble : IThemedPawn {
    std::vector<std::vector<std::string>> received;
    void UpdatePawnSprites(std::vector<std::string> sprites) override {
        received.push_back(std::move(sprites));
    }
};

class ThemeManagerTest : public Engine::Testing::EngineFixture {
  protected:
    // The base set-up comes first, so that the manager is created in the scene the fixture has
    // prepared.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject::Create("ThemeManager")->AddComponent<ThemeManager>();
    }
    // A board image with a default and an "ocean" face, added while the object is
    // inactive (as a scene sets its entries) and then enabled.
    Engine::Image* BoardImage() {
        Engine::GameObject* go = Engine::GameObject::Create("Board");
        // On an active object the component could be enabled by AddComponent, before entityList is
        // filled, and would find no entry to apply.
        go->SetActive(false);
        auto* image = go->AddComponent<Engine::Image>();
        auto* theme = go->AddComponent<ThemeUIImageComponent>();
        theme->entityList = {{"default", "board_default"}, {"ocean", "board_ocean"}};
        go->SetActive(true);
        return image;
    }
};

TEST_F(ThemeManagerTest, ChangeStoresTheIdentifierAndReskinsMatchingEntriesIgnoringCase) {
    Engine::Image* board = BoardImage();
    // No theme has been chosen at this point; enabling the object is enough to apply the default
    // entry.
    EXPECT_EQ(board->sprite, "board_default");

    ThemeManager::ChangeTheme("OCEAN");
    // The identifier is stored exactly as given. Case is ignored when entries are compared, not by
    // changing the stored text.
    EXPECT_EQ(Engine::Settings::GetString("ThemeIdentifier"), "OCEAN");
    EXPECT_EQ(board->sprite, "board_ocean");

    ThemeManager::ChangeTheme("forest");  // no entry: the default look
    EXPECT_EQ(board->sprite, "board_default");
}

TEST_F(ThemeManagerTest, ObjectEnabledAfterAChangeShowsTheNewTheme) {
    ThemeManager::ChangeTheme("ocean");
    // BoardImage runs after the change, so the sprite can only come from the theme read when the
    // object is enabled, not from a notification.
    EXPECT_EQ(BoardImage()->sprite, "board_ocean");
}

TEST_F(ThemeManagerTest, StoredThemeIsAppliedOnTheNextLaunch) {
    // Writing the setting directly goes round ChangeTheme, which leaves the same state as a theme
    // saved in an earlier run: a stored value and no notification.
    Engine::Settings::SetString("ThemeIdentifier", "ocean");
    // A fresh scene: the objects take the stored theme as they are enabled.
    Engine::Image* board = BoardImage();
    EXPECT_EQ(board->sprite, "board_ocean");
    EXPECT_EQ(ThemeManager::_currentThemeIdentifier(), "ocean");
}

TEST_F(ThemeManagerTest, NoStoredThemeMeansDefault) {
    EXPECT_EQ(ThemeManager::_currentThemeIdentifier(), "default");
}

TEST_F(ThemeManagerTest, EveryComponentKindAppliesItsEntry) {
    Engine::GameObject* root = Engine::GameObject::Create("Themed");
    // An inactive root keeps its children inactive in the hierarchy, so the components added below
    // are first enabled together, with their lists filled, when the root is switched on.
    root->SetActive(false);

    Engine::GameObject* plain = Engine::GameObject::Create("PlainBoard");
    Engine::GameObject* sea = Engine::GameObject::Create("SeaBoard");
    plain->SetParent(root);
    sea->SetParent(root);
    auto* swap = root->AddComponent<ThemeComponent>();
    // Here an entry names a whole object instead of a sprite: the object of the chosen theme
    // becomes active and the other is switched off.
    swap->entityList = {{"default", plain}, {"ocean", sea}};

    Engine::GameObject* label = Engine::GameObject::Create("Label");
    label->SetParent(root);
    auto* labelImage = label->AddComponent<Engine::Image>();
    label->AddComponent<ThemeColorComponent>()->entityList = {{"default", Engine::Color::white()},
                                                              {"ocean", Engine::Color{0, 0, 1, 1}}};

    Engine::GameObject* world = Engine::GameObject::Create("Decor");
    world->SetParent(root);
    auto* renderer = world->AddComponent<Engine::SpriteRenderer>();
    world->AddComponent<ThemeSpriteComponent>()->entityList = {{"default", "decor"}, {"ocean", "decor_sea"}};

    Engine::GameObject* buttonObj = Engine::GameObject::Create("Roll");
    buttonObj->SetParent(root);
    auto* buttonImage = buttonObj->AddComponent<Engine::Image>();
    buttonObj->AddComponent<Engine::Button>();
    // After the theme name come three sprites: the first goes to the Image, the second serves the
    // pressed, highlighted and selected states, and the third the disabled state.
    buttonObj->AddComponent<ThemeSpriteSwapButtonComponent>()->entityList = {
        {"default", "roll", "roll_down", "roll_off"}, {"ocean", "roll_sea", "roll_sea_down", "roll_sea_off"}};

    Engine::GameObject* pawnObj = Engine::GameObject::Create("Pawn0");
    pawnObj->SetParent(root);
    PawnDouble pawn;
    auto* pawnTheme = pawnObj->AddComponent<ThemePawnComponent>();
    // The component holds the address of a local variable, so it must be gone before that variable
    // is. Destroying the root below sees to it.
    pawnTheme->pawn = &pawn;
    pawnTheme->entityList = {{"default", {"r", "g", "y", "b"}}, {"ocean", {"r2", "g2", "y2", "b2"}}};

    root->SetActive(true);
    ThemeManager::ChangeTheme("Ocean");

    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(sea->activeSelf());
    EXPECT_EQ(labelImage->color, (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(renderer->sprite, "decor_sea");
    EXPECT_EQ(buttonImage->sprite, "roll_sea");
    auto* state = buttonObj->GetComponent<ButtonSpriteState>();
    // The test never adds this component itself, so its presence has to be established before the
    // fields are read.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->pressedSprite, "roll_sea_down");
    EXPECT_EQ(state->highlightedSprite, "roll_sea_down");
    EXPECT_EQ(state->selectedSprite, "roll_sea_down");
    EXPECT_EQ(state->disabledSprite, "roll_sea_off");
    // Calling back() on an empty vector is undefined, hence the ASSERT. The number of lists is
    // left open, since enabling the root may already have delivered the default one.
    ASSERT_FALSE(pawn.received.empty());
    EXPECT_EQ(pawn.received.back(), (std::vector<std::string>{"r2", "g2", "y2", "b2"}));

    // Destroyed components stop listening.
    Engine::GameObject::Destroy(root);
    // Destruction takes effect with the frame, so one must pass before the calls are counted.
    Tick();
    const std::size_t pawnCalls = pawn.received.size();
    // A component still listening would hand the pawn its "default" list here and raise the count.
    ThemeManager::ChangeTheme("default");
    EXPECT_EQ(pawn.received.size(), pawnCalls);
}

TEST_F(ThemeManagerTest, MissingTargetWarnsAndLeavesTheObjectAlone) {
    std::vector<std::string> warnings;
    Engine::Logger::SetSink([&](Engine::LogType type, std::string_view text) {
        if (type == Engine::LogType::Warning) {
            warnings.emplace_back(text);
        }
    });
    // The level is raised before the object is enabled, because the warnings arise during
    // enabling, and it returns to None straight after.
    Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::All);
    Engine::GameObject* go = Engine::GameObject::Create("Orphan");
    go->SetActive(false);
    // The object has no Image and the pawn component gets no pawn, so both components lack their
    // target and each must report it with the object's name.
    go->AddComponent<ThemeUIImageComponent>()->entityList = {{"default", "x"}};
    go->AddComponent<ThemePawnComponent>()->entityList = {{"default", {"a"}}};
    go->SetActive(true);
    Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::None);
    // Looks for a part of the text, so anything the logger puts around the message does not
    // matter.
    auto has = [&](const std::string& text) {
        for (const auto& w : warnings) {
            if (w.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("No renderer found for the element :: Orphan"));
    EXPECT_TRUE(has("No pawn found with name :: Orphan"));
}

TEST_F(ThemeManagerTest, AListenerIsHeldOnce) {
    struct Listener : IThemeListener {
        int calls = 0;
        void OnThemeChanged(const std::string&) override { ++calls; }
    } listener;
    ThemeManager::AddListener(&listener);
    // The second registration must change nothing: with two entries, the single trigger below
    // would count 2 instead of 1.
    ThemeManager::AddListener(&listener);
    ThemeManager::TriggerChangeTheme();
    EXPECT_EQ(listener.calls, 1);
    // One removal is enough even after two additions. It is also needed because the listener is a
    // local variable held by address.
    ThemeManager::RemoveListener(&listener);
    ThemeManager::TriggerChangeTheme();
    EXPECT_EQ(listener.calls, 1);
}

}  // namespace
}  // namespace Korvell::Games::Ludo::Themes
