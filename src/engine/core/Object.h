#pragma once

#include <memory>

namespace Korvell::Engine {

// Base of game objects and components: carries the "alive" mark that weak references
// read. An object is alive from creation until it is actually destroyed (at the end of
// the frame in which Destroy was called, or at once by DestroyImmediate / scene unload).
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    bool IsAlive() const { return *alive_; }

  protected:
    void MarkDead() { *alive_ = false; }

  private:
    template <typename T>
    friend class WeakRef;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A cheap non-owning reference to a game object or component that turns null once the
// object is destroyed. Use it (or clear your pointer in OnDestroy) for any pointer kept
// across frames. Main thread.
template <typename T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object) {  // NOLINT: implicit from a raw pointer on purpose
        if (object_ != nullptr) {
            alive_ = static_cast<const Object*>(object_)->alive_;
        }
    }

    T* get() const { return (alive_ && *alive_) ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        object_ = nullptr;
        alive_.reset();
    }

  private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace Korvell::Engine
