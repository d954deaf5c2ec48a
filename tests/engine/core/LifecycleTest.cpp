/*
 * Pins down when components receive their callbacks as objects are created, enabled, parented,
 * destroyed and ticked. Recorder components append "name:Callback" to one log owned by the
 * fixture, so a comparison checks order across objects as well as within one. Tests clear the log
 * between steps so that each expectation covers just the last step. The later tests cover errors
 * raised inside a frame and the lookups that walk the scene or the parent chain.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine {
namespace {

using Testing::EngineFixture;
using Testing::Recorder;
using Log = std::vector<std::string>;

class Lifecycle : public EngineFixture {
  protected:
    // Recorders are handed this same log, which is what makes the order between different objects
    // visible.
    Log log;
};

TEST_F(Lifecycle, AwakeAndEnableRunAtAddStartBeforeFirstUpdateThenFramePhasesInOrder) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    log.clear();

    // Fixed steps run between Update and LateUpdate. A tick of 0.02 s yields one here, while the
    // first 0.01 s tick in the next test yields none.
    Tick(0.02f);
    EXPECT_EQ(log, (Log{"a:Start", "a:Update", "a:FixedUpdate", "a:LateUpdate"}));
    log.clear();
    Tick(0.02f);
    EXPECT_EQ(log, (Log{"a:Update", "a:FixedUpdate", "a:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivatedAndDisableFollowsTheHierarchy) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->SetParent(parent);
    parent->SetActive(false);
    // The child is active itself but its parent is not, so adding the component calls nothing.
    // Awake and OnEnable both wait for the parent's activation.
    child->AddComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
    log.clear();
    Tick(0.01f);
    EXPECT_EQ(log, (Log{"c:Start", "c:Update", "c:LateUpdate"}));
    log.clear();

    parent->SetActive(false);
    EXPECT_EQ(log, (Log{"c:OnDisable"}));
    log.clear();
    Tick(0.01f);
    EXPECT_TRUE(log.empty());

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c:OnEnable"}));  // no second Awake, no second Start
    log.clear();
    Tick(0.02f);
    EXPECT_EQ(log, (Log{"c:Update", "c:FixedUpdate", "c:LateUpdate"}));
}

TEST_F(Lifecycle, DisablingAComponentStopsItsCallbacksUntilReenabled) {
    GameObject* o = GameObject::Create("a");
    auto* r = o->AddComponent<Recorder>(log, "a");
    Tick();
    log.clear();
    r->SetEnabled(false);
    Tick();
    // OnDisable is called by SetEnabled itself; the tick after it adds nothing. Enabling again
    // brings OnEnable but no second Start, as that already ran in the first tick.
    EXPECT_EQ(log, (Log{"a:OnDisable"}));
    log.clear();
    r->SetEnabled(true);
    Tick();
    EXPECT_EQ(log, (Log{"a:OnEnable", "a:Update", "a:FixedUpdate", "a:LateUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedDisabledStartsOnlyWhenFirstEnabled) {
    GameObject* o = GameObject::Create("a");
    // The object is made inactive first, because adding to an active object would run Awake and
    // OnEnable before the component could be disabled.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(log, "a");
    r->SetEnabled(false);
    o->SetActive(true);
    Tick();
    // Awake depends on the object being active, not on the component being enabled. OnEnable and
    // Start stay pending until the component is enabled.
    EXPECT_EQ(log, (Log{"a:Awake"}));
    log.clear();
    r->SetEnabled(true);
    Tick();
    EXPECT_EQ(log, (Log{"a:OnEnable", "a:Start", "a:Update", "a:FixedUpdate", "a:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyRunsDisableAndDestroyAtTheEndOfTheFrameForTheWholeSubtree) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->SetParent(parent);
    parent->AddComponent<Recorder>(log, "p");
    child->AddComponent<Recorder>(log, "c");
    Tick();
    log.clear();

    // A weak reference shows when the child is really gone: it still resolves after Destroy and
    // turns false once the tick has finished.
    WeakRef<GameObject> weakChild = child;
    GameObject::Destroy(parent);
    EXPECT_TRUE(parent->isDestroying());
    EXPECT_TRUE(log.empty());  // nothing until the end of the frame
    ASSERT_TRUE(weakChild);

    Tick();
    // The whole subtree is disabled, parent first, before any OnDestroy runs, so no component is
    // destroyed while another in the subtree is still enabled. There is no Update entry: an object
    // marked for destruction takes no part in the frame that removes it.
    EXPECT_EQ(log, (Log{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyAfterADelayWaitsOnTheFrameClock) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>(log, "a");
    WeakRef<GameObject> weak = o;
    GameObject::Destroy(o, 0.5f);
    // The steps 0.25 + 0.125 + 0.125 are exact in binary floating point, so the clock reaches 0.5
    // without rounding and the third tick is certain to be the one that destroys.
    Tick(0.25f);
    EXPECT_TRUE(weak);
    Tick(0.125f);
    EXPECT_TRUE(weak);
    Tick(0.125f);  // time reaches 0.5 in this frame
    EXPECT_FALSE(weak);
    EXPECT_EQ(log.back(), "a:OnDestroy");
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObjectAndTheOthers) {
    GameObject* o = GameObject::Create("a");
    auto* first = o->AddComponent<Recorder>(log, "first");
    o->AddComponent<Recorder>(log, "second");
    Tick();
    log.clear();
    GameObject::Destroy(first);
    Tick();
    // The component marked for destruction gets no Update in this frame, and its own callbacks
    // come after the other component's LateUpdate.
    EXPECT_EQ(log, (Log{"second:Update", "second:FixedUpdate", "second:LateUpdate", "first:OnDisable",
                        "first:OnDestroy"}));
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
}

// An exception ends only the Update that threw it. The same component still gets LateUpdate and is
// updated again next frame, hence two errors for two ticks, each carrying the object's name.
TEST_F(Lifecycle, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject* a = GameObject::Create("bad");
    a->AddComponent<Recorder>(log, "bad")->throwInUpdate = true;
    GameObject::Create("good")->AddComponent<Recorder>(log, "good");
    Tick();
    Tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "good:LateUpdate"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "bad:LateUpdate"), 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad"), std::string::npos);
    EXPECT_NE(errors[0].find("update failed"), std::string::npos);
}

class Reentrant : public Component {
  public:
    int updates = 0;

  protected:
    void Update() override {
        ++updates;
        // The counter is raised before this call, so it would climb past 1 if the nested frame
        // were run.
        Engine::Instance().Tick(0.02f);  // refused: no frame inside a frame
    }
};

TEST_F(Lifecycle, TickFromInsideAFrameIsRefused) {
    auto* r = GameObject::Create("r")->AddComponent<Reentrant>();
    Tick();
    EXPECT_EQ(r->updates, 1);
    // The refused call neither advances the frame count nor spoils the outer frame: it leaves one
    // logged error, and the next tick works as usual.
    EXPECT_EQ(Time::frameCount(), 1u);
    EXPECT_EQ(errors.size(), 1u);
    Tick();
    EXPECT_EQ(r->updates, 2);
}

// Two empty types, so that a lookup can only tell them apart by component type.
struct Marker : Component {};
struct OtherMarker : Component {};

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(SceneManager::FindObjectOfType<Marker>(true), nullptr);

    GameObject* shown = GameObject::Create("shown");
    auto* m = shown->AddComponent<Marker>();
    // The hidden marker was created first, yet the search passes over it and returns the active
    // one; including inactive objects gives both.
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), m);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(SceneManager::FindObjectOfType<OtherMarker>(), nullptr);
    EXPECT_EQ(GameObject::Find("shown"), shown);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

TEST_F(Lifecycle, GetComponentInChildrenSearchesSelfThenDescendantsSkippingInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->SetParent(root);
    b->SetParent(a);
    auto* deep = b->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), deep);
    EXPECT_EQ(deep->GetComponent<Marker>(), deep);
    // The upward search also begins at the object itself, so it finds the marker on `b` without
    // reaching a parent.
    EXPECT_EQ(b->GetComponentInParent<Marker>(), deep);
    // Deactivating the middle object hides the marker below it, although `b` itself was never
    // switched off.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), deep);
}

TEST_F(Lifecycle, SetParentRefusesCycles) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->SetParent(a);
    // `b` is already under `a`, so this would close a loop. The call is refused with one error and
    // both parents stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace Korvell::Engine
