/*
 * Drives the overlay through a simulated clock and checks its text, visibility, loader picture and
 * rotation. The fixture puts one overlay into an empty engine, and the tests advance time in
 * frames of 0.1 s. Checks around a delay stay 0.2 s clear of the deadline on either side, so
 * rounding in the summed frame times cannot decide the result.
 */
#include "common/overlay/OverlayMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Korvell::Common::OverlayMessage;
using Korvell::Engine::Engine;

class Overlay : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Instance().Reset();
        overlay_ = OverlayMessage::CreateInScene();
        // A first frame without elapsed time lets the new overlay start before a test touches it.
        Engine::Instance().Tick(0.0f);
    }
    void TearDown() override { Engine::Instance().Reset(); }

    // Runs frames of 0.1 s for `seconds`.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count: 1.8 s gives 18 frames even if the product
        // comes out slightly below 18, where plain truncation would give 17.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            Engine::Instance().Tick(0.1f);
        }
    }
    bool Shown() const { return overlay_->panel->activeSelf(); }
    const std::string& Label() const { return overlay_->MessageLbl->text; }

    OverlayMessage* overlay_ = nullptr;
};

TEST_F(Overlay, ShowWithoutAutohideStaysUntilHidden) {
    EXPECT_FALSE(Shown());
    overlay_->ShowMessage("Connecting...", false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label(), "Connecting...");
    Run(10);
    EXPECT_TRUE(Shown());
    overlay_->HideMessage(0);
    // A delay of 0 takes effect inside the call, with no frame in between, and clears the text as
    // well.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Label(), "");
}

TEST_F(Overlay, AutohideAfterThreeSecondsEvenIfAnotherTextCameBetween) {
    overlay_->ShowMessage("Leaving...", true);
    Run(1.0f);
    // The second message changes the text but neither cancels nor restarts the running hide. At
    // 1.0 + 1.8 = 2.8 s the panel is still up, and at 3.2 s it is gone.
    overlay_->ShowMessage("Reconnecting", false);
    Run(1.8f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label(), "Reconnecting");
    Run(0.4f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Label(), "");
}

TEST_F(Overlay, HideAfterDelay) {
    overlay_->ShowMessage("Loading...", false);
    overlay_->HideMessage(2.0f);
    Run(1.8f);
    EXPECT_TRUE(Shown());
    Run(0.4f);
    EXPECT_FALSE(Shown());
}

TEST_F(Overlay, HideOnHiddenOverlayDoesNothing) {
    overlay_->HideMessage(1.0f);  // hidden: no hide is scheduled
    overlay_->ShowMessage("Connecting...", false);
    Run(2.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label(), "Connecting...");
}

TEST_F(Overlay, LoaderPictureFollowsGameType) {
    // Case is ignored and the bare "9BallPool" counts too, but another suffix, as in
    // "9ballpool_speed", falls back to the ordinary picture, as does an empty type.
    const struct {
        const char* gameType;
        const char* sprite;
    } cases[] = {{"9ballpool_regular", "LoaderImage_9Ball"},
                 {"9BallPool", "LoaderImage_9Ball"},
                 {"classic_regular", "LoaderImage"},
                 {"9ballpool_speed", "LoaderImage"},
                 {"", "LoaderImage"}};
    for (const auto& c : cases) {
        overlay_->setLoaderImage(c.gameType);
        EXPECT_EQ(overlay_->Loader->sprite, c.sprite) << c.gameType;
    }
}

TEST_F(Overlay, LoaderTurnsEachPhysicsStepWhileShown) {
    Korvell::Engine::Time::SetFixedDeltaTime(0.02f);
    overlay_->ShowMessage("Loading...", false);
    Engine::Instance().Tick(0.1f);  // five fixed steps of 0.02 s at 40 deg/s
    EXPECT_NEAR(overlay_->Loader->transform().localEulerAngles().z, 4.0f, 0.05f);
    overlay_->HideMessage(0);
    Engine::Instance().Tick(0.1f);
    // The angle is still the 4 degrees reached before, since a hidden loader must not turn
    // further.
    EXPECT_NEAR(overlay_->Loader->transform().localEulerAngles().z, 4.0f, 0.05f);
}

TEST_F(Overlay, NewestInstanceWins) {
    // A weak reference is needed because the overlay's object is destroyed during the test;
    // overlay_ must not be used after that.
    Korvell::Engine::WeakRef<Korvell::Engine::GameObject> first(&overlay_->gameObject());
    OverlayMessage* second = OverlayMessage::CreateInScene();
    // The new overlay is current at once, before any frame has run, while the old object is
    // checked after the next frame.
    EXPECT_EQ(OverlayMessage::GetInstance(), second);
    Engine::Instance().Tick(0.1f);
    EXPECT_FALSE(first) << "the previous overlay's object is destroyed";
    EXPECT_EQ(OverlayMessage::GetInstance(), second);
}

}  // namespace
