/*
 * Runs the component callbacks and maintains the flat registry in the engine state that the frame
 * phases loop over. Attaching registers a component and, on an active object, runs Awake and
 * OnEnable; Start waits in pendingStart until RunStarts. Flags on the component record which
 * callbacks it has had, and each is changed before its callback runs, so nested calls see the new
 * state. Destroying empties the registry slot at once, and CompactRegistry closes the gaps later.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/loop/EngineState.h"

namespace Korvell::Engine {

// The object's name is read only after a throw, so the component and its object must still exist
// when the callback ends.
template <typename F>
void Lifecycle::Guard(const Component& component, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Logger::LogError(std::string(callback) + " of a component on '" + component.gameObject().name() +
                         "' failed: " + e.what());
    } catch (...) {
        Logger::LogError(std::string(callback) + " of a component on '" + component.gameObject().name() +
                         "' failed with an unknown exception");
    }
}

void Lifecycle::Attached(Component& c) {
    auto& state = Engine::State::Get();
    // Remembering the slot lets Unregister find it without a search. Components on inactive
    // objects are registered too; their Awake waits for SetHierarchyActive.
    c.registryIndex_ = state.components.size();
    state.components.push_back(&c);
    GameObject& o = c.gameObject();
    if (!o.activeInHierarchy_ || o.destroyed_) {
        return;
    }
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    // Checked after Awake because Awake may have disabled the component or deactivated its object.
    if (c.enabled_ && o.activeInHierarchy_ && !c.destroyed_) {
        c.enabledCalled_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) {
            state.pendingStart.push_back(&c);
        }
    }
}

void Lifecycle::SetHierarchyActive(GameObject& o, bool active) {
    if (o.activeInHierarchy_ == active || o.destroyed_) {
        return;
    }
    o.activeInHierarchy_ = active;
    // Loops by index and rereads the size, because a callback may add components and make the
    // vector reallocate.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (o.activeInHierarchy_ != active) {
            return;  // a callback flipped it back; that call did the rest
        }
        Component* c = o.components_[i].get();
        if (c == nullptr || c->destroyed_) {
            continue;
        }
        if (active) {
            if (!c->awoken_) {
                c->awoken_ = true;
                Guard(*c, "Awake", [&] { c->Awake(); });
            }
            if (c->enabled_ && o.activeInHierarchy_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                Guard(*c, "OnEnable", [&] { c->OnEnable(); });
                if (!c->started_) {
                    Engine::State::Get().pendingStart.push_back(c);
                }
            }
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                Guard(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            // Deactivating the object stops routines even on disabled components; disabling just
            // the component, in ComponentEnabledChanged, leaves them alone.
            c->StopAllRoutines();
        }
    }
    // Iterates over a copy, since callbacks may reparent children and change the list. The parent
    // test then skips a child that has moved away, and a child with activeSelf_ false is inactive
    // already.
    const std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) {
        if (child->parent_ == &o && child->activeSelf_) {
            SetHierarchyActive(*child, o.activeInHierarchy_);
        }
    }
}

// On an inactive object nothing happens here; SetHierarchyActive reads enabled_ when the object
// becomes active.
void Lifecycle::ComponentEnabledChanged(Component& c) {
    if (c.destroyed_ || !c.gameObject_->activeInHierarchy_) {
        return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            Guard(c, "Awake", [&] { c.Awake(); });
        }
        c.enabledCalled_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) {
            Engine::State::Get().pendingStart.push_back(&c);
        }
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

namespace {

void Unregister(Component& c, std::size_t index) {
    auto& state = Engine::State::Get();
    if (index < state.components.size() && state.components[index] == &c) {
        // The slot is emptied rather than erased: erasing would shift later components, making
        // their registryIndex_ wrong and upsetting a frame loop in progress.
        state.components[index] = nullptr;
        state.componentsHaveHoles = true;
    }
    std::erase(state.pendingStart, &c);
}

}  // namespace

// OnDisable goes only to a component that had OnEnable, and OnDestroy only to one that was awoken,
// so a component on a never-active object disappears without callbacks.
void Lifecycle::DestroyComponentNow(Component& c) {
    if (c.destroyed_) {
        return;
    }
    GameObject& o = *c.gameObject_;
    c.destroyRequested_ = true;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) {
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    c.destroyed_ = true;
    c.StopAllRoutines();
    Unregister(c, c.registryIndex_);
    c.MarkDead();
    // Searched for only now, because the callbacks above may have changed the list.
    const auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                 [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        // Ownership is taken out first, so the list no longer holds the component when its
        // destructor runs at the end of this block.
        std::unique_ptr<Component> dying = std::move(*it);
        o.components_.erase(it);
    }
}

void Lifecycle::DestroyObjectNow(GameObject& root) {
    if (root.destroyed_) {
        return;
    }
    // OnDisable for everything that is active, then OnDestroy, children after parents.
    root.destroyRequested_ = true;
    // Sends OnDisable through the whole subtree before the first OnDestroy. The subtree is
    // collected afterwards, as those callbacks may change the hierarchy.
    if (root.activeInHierarchy_) {
        SetHierarchyActive(root, false);
    }
    std::vector<GameObject*> subtree;
    auto collect = [&subtree](auto&& self, GameObject* o) -> void {
        subtree.push_back(o);
        for (GameObject* child : o->children_) {
            self(self, child);
        }
    };
    collect(collect, &root);
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        // With the flag off, a component attached by a later callback is registered but not
        // awoken.
        o->activeInHierarchy_ = false;
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c == nullptr || c->destroyed_) {
                continue;
            }
            c->destroyRequested_ = true;
            // Usually false by now; this catches a component that an OnDisable callback caused to
            // be enabled again.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                Guard(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (c->awoken_) {
                Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            c->destroyed_ = true;
            c->StopAllRoutines();
            Unregister(*c, c->registryIndex_);
            // The component stays in the object's list until the object is freed, which keeps the
            // index loop steady.
            c->MarkDead();
        }
    }
    // Callbacks may have created children under a dying object; they die too.
    std::vector<GameObject*> latest;
    auto again = [&latest](auto&& self, GameObject* o) -> void {
        latest.push_back(o);
        for (GameObject* child : o->children_) {
            self(self, child);
        }
    };
    again(again, &root);
    for (GameObject* o : latest) {
        // If the subtree was A and B, and B's OnDestroy put C under A, only C is handled here.
        if (std::find(subtree.begin(), subtree.end(), o) == subtree.end()) {
            DestroyObjectNow(*o);
        }
    }
    // A surviving parent must not keep a pointer to the freed root.
    if (root.parent_ != nullptr) {
        std::erase(root.parent_->children_, &root);
        root.parent_ = nullptr;
    }
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        o->MarkDead();
    }
    // Free children first (they are owned by the scene, not by the parent).
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        if (Scene* scene = o->scene_) {
            // Release hands over ownership, and the object is freed when `dying` goes out of
            // scope.
            std::unique_ptr<GameObject> dying = scene->Release(o);
        }
    }
}

bool Lifecycle::DestroyAllIn(Scene& scene) {
    // Each round destroys the roots present at its start; objects created meanwhile fall to the
    // next round. The limit keeps endlessly creating callbacks from hanging the caller.
    for (int round = 0; round < 100; ++round) {
        if (scene.objects().empty()) {
            return true;
        }
        // Weak: an OnDestroy may destroy other roots at once.
        std::vector<WeakRef<GameObject>> roots;
        for (GameObject* root : scene.GetRootGameObjects()) {
            roots.emplace_back(root);
        }
        for (auto& root : roots) {
            if (GameObject* o = root.get()) {
                DestroyObjectNow(*o);
            }
        }
    }
    // The loop tests for empty only at the start of a round, so the last round's result is checked
    // here.
    if (scene.objects().empty()) {
        return true;
    }
    Logger::LogError("scene '" + scene.name() + "': destroy callbacks keep creating objects; " +
                     std::to_string(scene.objectCount()) + " left behind");
    return false;
}

void Lifecycle::CompactRegistry() {
    auto& state = Engine::State::Get();
    if (!state.componentsHaveHoles) {
        return;
    }
    // Slides live entries down in order: A, null, B becomes A, B, and B's registryIndex_ goes from
    // 2 to 1. It must not run inside a frame phase, whose loop would then skip components.
    std::size_t out = 0;
    for (Component* c : state.components) {
        if (c != nullptr) {
            c->registryIndex_ = out;
            state.components[out++] = c;
        }
    }
    state.components.resize(out);
    state.componentsHaveHoles = false;
}

void Lifecycle::RunStarts() {
    auto& state = Engine::State::Get();
    while (!state.pendingStart.empty()) {
        std::vector<Component*> batch;
        // Swapping leaves pendingStart free to collect components that a Start enables; the outer
        // loop starts those in the same call.
        batch.swap(state.pendingStart);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            // A component enabled, disabled and enabled again before its Start is queued twice,
            // and started_ drops the second entry. One that is disabled now is dropped and queued
            // again by its next OnEnable.
            if (c == nullptr || c->started_ || c->destroyed_ || !c->enabledCalled_) {
                continue;
            }
            // A component destroyed by an earlier Start is removed from pendingStart, not
            // from this batch: skip anything that left the registry.
            if (c->registryIndex_ >= state.components.size() || state.components[c->registryIndex_] != c) {
                continue;
            }
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
}

namespace {

bool Runs(const Component* c) {
    return c != nullptr && c->isActiveAndEnabled() && !c->gameObject().isDestroying();
}

}  // namespace

void Lifecycle::RunUpdate() {
    auto& state = Engine::State::Get();
    // The count is fixed up front, so components attached during this pass are not visited in it.
    // Slots are reread each time because they may become null or the vector may reallocate.
    const std::size_t count = state.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.components[i];
        if (c != nullptr && c->started_ && c->enabledCalled_ && !c->destroyRequested_ && Runs(c)) {
            Guard(*c, "Update", [&] { c->Update(); });
        }
    }
}

// Selects components as RunUpdate does, so none gets a fixed step before its Start.
void Lifecycle::RunFixedUpdate() {
    auto& state = Engine::State::Get();
    const std::size_t count = state.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.components[i];
        if (c != nullptr && c->started_ && c->enabledCalled_ && !c->destroyRequested_ && Runs(c)) {
            Guard(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
    }
}

void Lifecycle::RunLateUpdate() {
    auto& state = Engine::State::Get();
    // Counted afresh, but a component attached during Update still needs a RunStarts in between to
    // be called here.
    const std::size_t count = state.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.components[i];
        if (c != nullptr && c->started_ && c->enabledCalled_ && !c->destroyRequested_ && Runs(c)) {
            Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
        }
    }
}

void Lifecycle::RaiseApplicationPause(bool paused) {
    auto& state = Engine::State::Get();
    const std::size_t count = state.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.components[i];
        // Wider than the update phases: a component that has not started, or is only waiting to be
        // destroyed, is told as well.
        if (c != nullptr && c->enabledCalled_ && !c->destroyed_) {
            Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

// Follows the same selection as RaiseApplicationPause.
void Lifecycle::RaiseApplicationFocus(bool focused) {
    auto& state = Engine::State::Get();
    const std::size_t count = state.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.components[i];
        if (c != nullptr && c->enabledCalled_ && !c->destroyed_) {
            Guard(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
        }
    }
}

}  // namespace Korvell::Engine
