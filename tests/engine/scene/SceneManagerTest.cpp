/*
 * Checks how scenes replace one another: when a requested load takes effect, which objects outlive
 * it and in what order the lifecycle callbacks run. The fixture registers two scenes whose
 * builders each create one object with a Recorder, and the tests compare the shared log with an
 * expected sequence. Small helper components ask for loads, or create and destroy objects, from
 * inside callbacks, which reaches the cases where a frame, a build or an unload is already under
 * way.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine {
namespace {

using Testing::Recorder;
using Log = std::vector<std::string>;

// Asks for a load from inside Update, once per target: clearing the name keeps the next Update
// from asking again.
class Loader : public Component {
  public:
    std::string target;

  protected:
    void Update() override {
        if (!target.empty()) {
            SceneManager::LoadScene(target);
            target.clear();
        }
    }
};

class SceneManagerTest : public Testing::EngineFixture {
  protected:
    // The base resets the engine, so the scenes are registered after it. The builders and their
    // Recorders refer to this fixture's log, which still exists when the base TearDown resets the
    // engine again.
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("Lobby", "Scenes/Lobby", [this](Scene&) {
            GameObject::Create("lobbyObject")->AddComponent<Recorder>(log, "lobby");
        });
        SceneManager::RegisterScene("Table", "Scenes/Table", [this](Scene&) {
            GameObject::Create("tableObject")->AddComponent<Recorder>(log, "table");
        });
    }
    Log log;
};

TEST_F(SceneManagerTest, LoadingReplacesTheSceneAndKeepsDontDestroyOnLoadObjects) {
    ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>(log, "keeper");
    GameObject* keeperChild = GameObject::Create("keeperChild");
    keeperChild->SetParent(keeper);
    SceneManager::DontDestroyOnLoad(keeperChild);  // keeps its root too
    // Lets keeper run its Start now, so that only the table's Start shows up after the load.
    Tick();
    log.clear();

    ASSERT_TRUE(SceneManager::LoadScene("Scenes/Table"));  // by path
    // Outside a frame the load is complete when LoadScene returns. The old scene is fully torn
    // down before the new one wakes, and keeper gets no callback at all.
    EXPECT_EQ(log, (Log{"lobby:OnDisable", "lobby:OnDestroy", "table:Awake", "table:OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Table");
    EXPECT_EQ(GameObject::Find("lobbyObject"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(keeperChild->parent(), keeper);
    log.clear();

    // The default 0.02 s frame brings one fixed step, which this engine runs between Update and
    // LateUpdate.
    Tick();
    // Pending Starts run before the frame's Updates.
    EXPECT_EQ(log, (Log{"table:Start", "keeper:Update", "table:Update", "keeper:FixedUpdate",
                        "table:FixedUpdate", "keeper:LateUpdate", "table:LateUpdate"}));
}

TEST_F(SceneManagerTest, ALoadRequestedDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Lobby");
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    Tick();
    log.clear();
    loader->target = "Table";
    // 0.01 s is too short to bring a fixed step, so no FixedUpdate appears in the log.
    Tick(0.01f);
    // The lobby finishes its frame, then the table replaces it.
    EXPECT_EQ(log, (Log{"lobby:Update", "lobby:LateUpdate", "lobby:OnDisable", "lobby:OnDestroy",
                        "table:Awake", "table:OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Table");
    // The loader was created in the lobby, so it goes with the scene it asked to replace.
    EXPECT_EQ(SceneManager::FindObjectOfType<Loader>(), nullptr);
}

// Loads straight to the table from its Awake (a launcher scene that forwards at once).
class ForwardOnAwake : public Component {
  protected:
    void Awake() override { SceneManager::LoadScene("Table"); }
};

// The inner request waits until Boot's builder has returned, so bootLater is still created in Boot
// and then destroyed with it. The outer LoadScene returns with Table already active; no Tick is
// needed.
TEST_F(SceneManagerTest, ALoadRequestedWhileBuildingASceneRunsAfterThatBuildCompletes) {
    SceneManager::RegisterScene("Boot", "", [](Scene&) {
        GameObject::Create("boot")->AddComponent<ForwardOnAwake>();
        GameObject::Create("bootLater");
    });
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Table");
    EXPECT_EQ(GameObject::Find("boot"), nullptr);
    EXPECT_EQ(GameObject::Find("bootLater"), nullptr);
    EXPECT_NE(GameObject::Find("tableObject"), nullptr);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
    SceneManager::LoadScene("Lobby");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
    // Scenes are looked up by path as well as by name.
    EXPECT_TRUE(SceneManager::HasScene("Scenes/Lobby"));
}

TEST_F(SceneManagerTest, ThrowingBuilderIsLoggedAndLeavesWhatItBuilt) {
    SceneManager::RegisterScene("Broken", "", [](Scene&) {
        GameObject::Create("partial");
        throw std::runtime_error("builder failed");
    });
    // True means that the scene was found and loaded, not that its builder finished: the exception
    // is caught and logged, and objects made before it stay.
    EXPECT_TRUE(SceneManager::LoadScene("Broken"));
    EXPECT_NE(GameObject::Find("partial"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("builder failed"), std::string::npos);
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadRestartsWithEachLoad) {
    SceneManager::LoadScene("Lobby");
    Tick(0.5f);
    EXPECT_DOUBLE_EQ(Time::timeSinceLevelLoad(), 0.5);
    SceneManager::LoadScene("Table");
    Tick(0.25f);
    // Without the restart this would read 0.75, the sum of both frames.
    EXPECT_DOUBLE_EQ(Time::timeSinceLevelLoad(), 0.25);
}

// Tears down a partner object at once when destroyed (a manager owning a board).
class TakesPartnerDown : public Component {
  public:
    WeakRef<GameObject> partner;

  protected:
    void OnDestroy() override { GameObject::DestroyImmediate(partner.get()); }
};

TEST_F(SceneManagerTest, AnOnDestroyThatDestroysAnotherRootAtOnceIsSafeDuringUnload) {
    SceneManager::LoadScene("Lobby");
    auto* manager = GameObject::Create("manager")->AddComponent<TakesPartnerDown>();
    GameObject* partner = GameObject::Create("partner");  // a later root, gone before its turn
    partner->AddComponent<Recorder>(log, "partner");
    manager->partner = partner;
    log.clear();
    SceneManager::UnloadActiveScene();
    // The manager, created first, removes the partner while the unload still has it ahead. A count
    // of one shows that the partner is neither skipped nor destroyed twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "partner:OnDestroy"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0u);
}

// Leaves a "goodbye" object behind when destroyed (a farewell popup).
class LeavesSomethingBehind : public Component {
  public:
    Log* log = nullptr;

  protected:
    void OnDestroy() override { GameObject::Create("goodbye")->AddComponent<Recorder>(*log, "goodbye"); }
};

// The goodbye object appears while the lobby is being destroyed. It must count as part of the old
// scene, or it would turn up in the table.
TEST_F(SceneManagerTest, ObjectsCreatedWhileTheOldSceneIsTornDownGoWithIt) {
    SceneManager::LoadScene("Lobby");
    // The pointer has to be set before the load, since OnDestroy dereferences it.
    GameObject::Create("leaver")->AddComponent<LeavesSomethingBehind>()->log = &log;
    log.clear();
    SceneManager::LoadScene("Table");
    EXPECT_EQ(GameObject::Find("goodbye"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "goodbye:OnDestroy"), 1);
    // Just tableObject, the one object the Table builder makes.
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 1u);
    Tick();  // the registry holds nothing freed
    EXPECT_EQ(std::count(log.begin(), log.end(), "table:Update"), 1);
}

TEST_F(SceneManagerTest, UnloadDestroysEverythingButKeptObjects) {
    SceneManager::LoadScene("Lobby");
    GameObject* kept = GameObject::Create("kept");
    SceneManager::DontDestroyOnLoad(kept);
    SceneManager::UnloadActiveScene();
    // Kept objects are not counted in the active scene, so the count is 0 although kept can still
    // be found.
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0u);
    EXPECT_EQ(GameObject::Find("kept"), kept);
}

}  // namespace
}  // namespace Korvell::Engine
