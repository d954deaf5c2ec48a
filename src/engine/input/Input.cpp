/*
 * Collects injected pointer, text and key events in a locked queue and, once per frame, replays
 * them in order on the main thread. A down is hit-tested against the UI, and that result decides
 * for the whole press whether its later moves and up go to UI handlers or to world handlers. The
 * targets found at the down are kept as weak references, since handlers may destroy objects
 * between events. Text and keys go to the focused object at the moment each is replayed, so a down
 * earlier in the same batch can change who receives them.
 */
#include "engine/input/Input.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/input/PointerHandlers.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRaycaster.h"

namespace Korvell::Engine {
namespace {

enum class Kind { Down, Move, Up, Text, Key };

struct Queued {
    Kind kind;
    int id;
    Vector2 position;
    std::string text;          // Kind::Text
    EditKey key = EditKey::Return;  // Kind::Key
};

// One press from down to up. An ended pointer stays in the list until the next
// ProcessQueuedEvents, so that game code can see its Ended phase for a frame.
struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 press;
    Vector2 frameStart;
    TouchPhase phase = TouchPhase::Began;
    // Fixed at the down: a press that began on UI sends nothing to world handlers, even after it
    // slides off, and the reverse holds too.
    bool overUI = false;
    WeakRef<GameObject> hit;     // the UI object under the down
    WeakRef<GameObject> press_;  // the object that takes up/click (down or click handler)
    WeakRef<GameObject> drag;    // the object that takes drags
};

struct InputState {
    std::mutex mutex;
    std::vector<Queued> queue;  // guarded by mutex
    // Main thread only from here.
    std::vector<Pointer> pointers;
    std::vector<int> ignored;  // pointers refused while multi-touch is off
    Vector2 mousePosition;
    // Id of the pointer that acts as mouse button 0, or -1 when there is none.
    int primary = -1;
    bool primaryDown = false;
    bool primaryUp = false;
    WeakRef<GameObject> textFocus;
};

InputState& S() {
    static InputState state;
    return state;
}

void Enqueue(Queued event) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(event));
}

void Enqueue(Kind kind, int id, Vector2 position) {
    Enqueue(Queued{kind, id, position, {}, EditKey::Return});
}

// Walks from start up through its parents and returns the nearest object with an active, enabled
// component implementing I, together with that component. Objects that are inactive or being
// destroyed are passed over, but the walk goes on to their parents. With several matching
// components on one object, the first in its list wins.
template <typename I>
std::pair<GameObject*, I*> FindHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->parent()) {
        if (!o->activeInHierarchy() || o->isDestroying()) {
            continue;
        }
        for (const auto& c : o->components()) {
            if (auto* h = dynamic_cast<I*>(c.get()); h != nullptr && c->isActiveAndEnabled()) {
                return {o, h};
            }
        }
    }
    return {nullptr, nullptr};
}

// Runs a handler through Guard, with the event name as label, so that callers share one way of
// reporting a handler's failure.
template <typename F>
void Guarded(const char* what, F&& f) {
    Guard::Run(std::string(what) + " handler", std::forward<F>(f), &Guard::EngineError);
}

template <typename F>
void ForWorldHandlers(F&& f) {
    for (IWorldPointerHandler* h : SceneManager::FindObjectsOfType<IWorldPointerHandler>()) {
        auto* c = dynamic_cast<Component*>(h);
        // Checked right before each call, so a component that an earlier handler in this pass
        // disabled gets no event.
        if (c != nullptr && c->IsAlive() && c->isActiveAndEnabled()) {
            Guarded("world pointer", [&] { f(*h); });
        }
    }
}

// The focused object's text handler, while it is active and enabled.
ITextInputHandler* FocusedTextHandler() {
    GameObject* focus = S().textFocus.get();
    if (focus == nullptr || !focus->activeInHierarchy() || focus->isDestroying()) {
        return nullptr;
    }
    for (const auto& c : focus->components()) {
        if (auto* h = dynamic_cast<ITextInputHandler*>(c.get()); h != nullptr && c->isActiveAndEnabled()) {
            return h;
        }
    }
    return nullptr;
}

// A pointer down away from the focused object ends its focus.
void EndTextFocusUnlessUnder(GameObject* hit) {
    GameObject* focus = S().textFocus.get();
    if (focus == nullptr) {
        return;
    }
    // A hit on a child of the focused object counts as a hit on the object itself, so the focus
    // stays.
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (o == focus) {
            return;
        }
    }
    Input::SetTextFocus(nullptr);
}

// Builds the event for handlers; previous is the position before this event, so the caller must
// save it before overwriting p.position. Without a main camera, worldPosition is just the pixel
// position with z 0.
PointerEventData MakeData(const Pointer& p, Vector2 previous) {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.pressPosition = p.press;
    d.delta = p.position - previous;
    if (const Camera* cam = Camera::main()) {
        d.worldPosition = cam->ScreenToWorldPoint({p.position.x, p.position.y, 0.0f});
    } else {
        d.worldPosition = Vector3{p.position.x, p.position.y, 0.0f};
    }
    d.pressed = p.press_.get();
    return d;
}

// Finds the live press with this id. Ended entries are skipped, so an id lifted and pressed again
// in one frame gets a new entry of its own.
Pointer* FindPointer(int id) {
    for (auto& p : S().pointers) {
        if (p.id == id && p.phase != TouchPhase::Ended && p.phase != TouchPhase::Canceled) {
            return &p;
        }
    }
    return nullptr;
}

void Down(int id, Vector2 pos) {
    auto& s = S();
    if (FindPointer(id) != nullptr) {
        return;
    }
    const bool anyDown = std::any_of(s.pointers.begin(), s.pointers.end(), [](const Pointer& p) {
        return p.phase != TouchPhase::Ended && p.phase != TouchPhase::Canceled;
    });
    if (anyDown && !Platform::screen().multiTouchEnabled()) {
        // Remembered so that the matching up is swallowed in Up; its moves find no pointer and are
        // dropped.
        s.ignored.push_back(id);
        return;
    }
    s.mousePosition = pos;
    Pointer p;
    p.id = id;
    p.position = p.press = p.frameStart = pos;
    p.phase = TouchPhase::Began;
    // A second finger does not take over as button 0 while the first one holds it.
    if (s.primary < 0) {
        s.primary = id;
        s.primaryDown = true;
    }
    const auto hits = UIRaycaster::RaycastAll(pos);
    // Done before the down handler runs, so a handler that takes the focus for its own object
    // keeps it.
    EndTextFocusUnlessUnder(hits.empty() ? nullptr : &hits.front()->gameObject());
    if (!hits.empty()) {
        p.overUI = true;
        GameObject* hit = &hits.front()->gameObject();
        p.hit = hit;
        const auto downFound = FindHandler<IPointerDownHandler>(hit);
        GameObject* downObject = downFound.first;
        IPointerDownHandler* down = downFound.second;
        GameObject* clickObject = FindHandler<IPointerClickHandler>(hit).first;
        // The click object is preferred: with a down handler on a child and a click handler on its
        // parent, the parent becomes the pressed object, while the child still gets the down.
        p.press_ = clickObject != nullptr ? clickObject : downObject;
        p.drag = FindHandler<IDragHandler>(hit).first;
        // Stored before the handler is called, so that touchCount and GetTouch already include
        // this press.
        s.pointers.push_back(p);
        if (down != nullptr) {
            const auto data = MakeData(s.pointers.back(), pos);
            Guarded("pointer down", [&] { down->OnPointerDown(data); });
        }
        return;
    }
    s.pointers.push_back(p);
    const auto data = MakeData(s.pointers.back(), pos);
    ForWorldHandlers([&](IWorldPointerHandler& h) { h.OnWorldPointerDown(data); });
}

void Move(int id, Vector2 pos) {
    auto& s = S();
    Pointer* p = FindPointer(id);
    if (p == nullptr) {
        return;
    }
    const Vector2 previous = p->position;
    p->position = pos;
    s.mousePosition = pos;
    // A down and a move in the same frame still read as Began, so polling code does not miss the
    // start of the touch.
    if (p->phase != TouchPhase::Began) {
        p->phase = TouchPhase::Moved;
    }
    const auto data = MakeData(*p, previous);
    if (p->overUI) {
        if (GameObject* drag = p->drag.get()) {
            // Looked up again from the stored object, because its handler may have been disabled
            // since the down; the drag then goes to a parent that has one, or nowhere.
            if (auto* h = FindHandler<IDragHandler>(drag).second) {
                Guarded("drag", [&] { h->OnDrag(data); });
            }
        }
        return;
    }
    ForWorldHandlers([&](IWorldPointerHandler& h) { h.OnWorldPointerMove(data); });
}

void Up(int id, Vector2 pos) {
    auto& s = S();
    // Ends a press that was refused while multi-touch was off; no handler hears of it.
    if (auto it = std::find(s.ignored.begin(), s.ignored.end(), id); it != s.ignored.end()) {
        s.ignored.erase(it);
        return;
    }
    Pointer* p = FindPointer(id);
    if (p == nullptr) {
        return;
    }
    const Vector2 previous = p->position;
    p->position = pos;
    // Set before the handlers run, so GetMouseButton already reads false inside them if this is
    // the primary pointer.
    p->phase = TouchPhase::Ended;
    s.mousePosition = pos;
    if (id == s.primary) {
        s.primaryUp = true;
    }
    const Pointer copy = *p;  // handlers may inject or reset input
    const auto data = MakeData(copy, previous);
    if (copy.overUI) {
        GameObject* pressed = copy.press_.get();
        if (pressed != nullptr) {
            if (auto* up = FindHandler<IPointerUpHandler>(pressed).second) {
                Guarded("pointer up", [&] { up->OnPointerUp(data); });
            }
        }
        // Read again because the up handler may have destroyed the object.
        pressed = copy.press_.get();
        if (pressed != nullptr) {
            // A new hit test at the lift position: the click is sent only if the frontmost element
            // is the pressed object or one of its descendants. Pressing a button, sliding off and
            // lifting gives an up without a click.
            const auto hits = UIRaycaster::RaycastAll(pos);
            bool stillOver = false;
            if (!hits.empty()) {
                for (GameObject* o = &hits.front()->gameObject(); o != nullptr; o = o->parent()) {
                    if (o == pressed) {
                        stillOver = true;
                        break;
                    }
                }
            }
            if (stillOver) {
                if (auto* click = FindHandler<IPointerClickHandler>(pressed).second) {
                    Guarded("pointer click", [&] { click->OnPointerClick(data); });
                }
            }
        }
        return;
    }
    ForWorldHandlers([&](IWorldPointerHandler& h) { h.OnWorldPointerUp(data); });
}

}  // namespace

void Input::InjectPointerDown(int pointerId, Vector2 position) {
    Enqueue(Kind::Down, pointerId, position);
}
void Input::InjectPointerMove(int pointerId, Vector2 position) {
    Enqueue(Kind::Move, pointerId, position);
}
void Input::InjectPointerUp(int pointerId, Vector2 position) {
    Enqueue(Kind::Up, pointerId, position);
}
void Input::InjectTap(int pointerId, Vector2 position) {
    Enqueue(Kind::Down, pointerId, position);
    Enqueue(Kind::Up, pointerId, position);
}

void Input::InjectText(std::string text) {
    Enqueue(Queued{Kind::Text, 0, {}, std::move(text), EditKey::Return});
}
void Input::InjectEditKey(EditKey key) {
    Enqueue(Queued{Kind::Key, 0, {}, {}, key});
}

void Input::SetTextFocus(GameObject* object) {
    auto& s = S();
    GameObject* previous = s.textFocus.get();
    if (previous == object) {
        return;
    }
    // Must be found before textFocus changes, since the lookup reads it. A previous holder that is
    // inactive or has no enabled handler is not told.
    ITextInputHandler* lost = FocusedTextHandler();
    // Set before the callback, so OnTextFocusLost sees the new focus and may move it again without
    // being overwritten.
    s.textFocus = object;
    if (lost != nullptr) {
        Guarded("text focus", [&] { lost->OnTextFocusLost(); });
    }
}

GameObject* Input::textFocus() {
    return S().textFocus.get();
}

// Ages the state left by the last frame, then replays the queue. The ageing comes first, so that
// phases and button flags set by the new events last until the next call.
void Input::ProcessQueuedEvents() {
    auto& s = S();
    // Last frame's ended pointers go; the rest start the frame stationary.
    std::erase_if(s.pointers, [](const Pointer& p) {
        return p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled;
    });
    for (auto& p : s.pointers) {
        p.phase = TouchPhase::Stationary;
        p.frameStart = p.position;
    }
    if (s.primaryUp) {
        // Cleared one frame after the up, so a pointer that goes down later in the same batch as
        // that up does not become primary.
        s.primary = -1;
    }
    s.primaryDown = false;
    s.primaryUp = false;
    std::vector<Queued> batch;
    {
        // The lock covers only the swap. Handlers may inject events, which takes this same
        // non-recursive mutex; those events wait for the next call.
        std::lock_guard lock(s.mutex);
        batch.swap(s.queue);
    }
    for (const auto& e : batch) {
        switch (e.kind) {
            case Kind::Down:
                Down(e.id, e.position);
                break;
            case Kind::Move:
                Move(e.id, e.position);
                break;
            case Kind::Up:
                Up(e.id, e.position);
                break;
            case Kind::Text:
                if (ITextInputHandler* h = FocusedTextHandler()) {
                    Guarded("text input", [&] { h->OnTextInput(e.text); });
                }
                break;
            case Kind::Key:
                if (ITextInputHandler* h = FocusedTextHandler()) {
                    Guarded("edit key", [&] { h->OnEditKey(e.key); });
                }
                break;
        }
    }
}

Vector2 Input::mousePosition() {
    return S().mousePosition;
}

// Includes touches that ended this frame.
int Input::touchCount() {
    return static_cast<int>(S().pointers.size());
}

// The delta covers the whole frame, unlike the per-event delta given to handlers: moves from x 100
// to 110 and then 125 in one frame give 25 here, while the last handler saw 15. An index out of
// range gives a default Touch.
Touch Input::GetTouch(int index) {
    const auto& pointers = S().pointers;
    if (index < 0 || static_cast<std::size_t>(index) >= pointers.size()) {
        return {};
    }
    const Pointer& p = pointers[static_cast<std::size_t>(index)];
    return {p.id, p.position, p.position - p.frameStart, p.phase};
}

// A press and lift within one frame set both the down and up flags, while GetMouseButton stays
// false.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().primaryDown;
}

bool Input::GetMouseButton(int button) {
    if (button != 0 || S().primary < 0) {
        return false;
    }
    return FindPointer(S().primary) != nullptr;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().primaryUp;
}

void Input::Reset() {
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.queue.clear();
    }
    s.pointers.clear();
    s.ignored.clear();
    s.mousePosition = {};
    s.primary = -1;
    s.primaryDown = false;
    s.primaryUp = false;
    // Assigned directly rather than through SetTextFocus, so the holder gets no OnTextFocusLost.
    s.textFocus = nullptr;
}

}  // namespace Korvell::Engine
