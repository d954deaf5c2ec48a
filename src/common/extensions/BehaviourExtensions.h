#pragma once

namespace Korvell::Engine {
class Component;
}

namespace Korvell::Common {

// Helpers for scene components. Main thread only.
class BehaviourExtensions {
  public:
    // True when a UI element (a raycast-target graphic of any canvas) lies under the
    // current pointer position. `behaviour` is the asking component; it does not narrow
    // the test.
    static bool IsPointerOverUIObject(const Engine::Component& behaviour);
};

}  // namespace Korvell::Common
