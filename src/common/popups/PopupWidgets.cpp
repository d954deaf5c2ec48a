/*
 * Builds popup scene content in code: each builder creates or extends a game object and returns a
 * raw pointer for the caller to wire up. Panel and Label put one component on a Node, LabelAt puts
 * a text on a NodeAt, and ButtonWithLabel and Switch are composed from Panels. Copy is the
 * exception: it walks an existing tree and rebuilds it object by object under a new parent.
 * Nothing is remembered between calls, so the tree itself is the only result.
 */
#include "common/popups/PopupWidgets.h"

#include "common/utilities/ImageAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Korvell::Common::UI {
namespace {

// The placeholder look of each sprite family, for views without the pictures.
Engine::Color PlaceholderColor(const std::string& sprite) {
    // rfind with position 0 can match only at the start, which makes this a prefix test:
    // "ui_button_green_big" counts as "ui_button_green". A name that fits no family falls through
    // to the box colour at the end.
    auto starts = [&](const char* prefix) { return sprite.rfind(prefix, 0) == 0; };
    if (starts("ui_dim")) {
        return Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
    }
    if (starts("ui_button_green")) {
        return Engine::Color::FromBytes(46, 160, 67);
    }
    if (starts("ui_button_red")) {
        return Engine::Color::FromBytes(200, 60, 60);
    }
    if (starts("ui_button_close")) {
        return Engine::Color::FromBytes(120, 120, 130);
    }
    if (starts("ui_toggle_on") || starts("ui_theme_highlight")) {
        return Engine::Color::FromBytes(250, 200, 40);
    }
    if (starts("ui_toggle_off")) {
        return Engine::Color::FromBytes(90, 90, 100);
    }
    if (starts("emoji_") || starts("theme_preview_")) {
        return Engine::Color::FromBytes(70, 110, 170);
    }
    return Engine::Color::FromBytes(44, 52, 72);  // boxes and panels
}

}  // namespace

Engine::GameObject* PopupWidgets::Node(Engine::GameObject* parent, const std::string& name,
                                       Engine::Vector2 anchor, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    // A null parent is accepted and leaves the object without one, which is how a root can be
    // built.
    if (parent != nullptr) {
        go->SetParent(parent, false);
    }
    auto* rect = go->AddComponent<Engine::RectTransform>();
    // One side of zero or less is enough to stretch, and `anchor` is then unused. NodeAt differs:
    // {800, 0} stretches here but is placed with zero height there.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        rect->Stretch();
    } else {
        rect->Place(anchor, {0.0f, 0.0f}, size);
    }
    return go;
}

Engine::Image* PopupWidgets::Panel(Engine::GameObject* parent, const std::string& name,
                                   const std::string& sprite, Engine::Vector2 anchor, Engine::Vector2 size) {
    auto* image = Node(parent, name, anchor, size)->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = PlaceholderColor(sprite);
    return image;
}

Engine::GameObject* PopupWidgets::NodeAt(Engine::GameObject* parent, const std::string& name,
                                         Engine::Vector2 anchor, Engine::Vector2 at, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetParent(parent, false);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    // Only an exact {0, 0} stretches, and then both `anchor` and `at` are ignored.
    if (size.x == 0 && size.y == 0) {
        rect->Stretch();
    } else {
        rect->Place(anchor, at, size);
    }
    return go;
}

Engine::Text* PopupWidgets::LabelAt(Engine::GameObject* parent, const std::string& name, const std::string& text,
                                    Engine::Vector2 anchor, Engine::Vector2 at, Engine::Vector2 size, int fontSize,
                                    Engine::Color colour, Engine::TextAnchor align) {
    auto* label = NodeAt(parent, name, anchor, at, size)->AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = align;
    return label;
}

Engine::Text* PopupWidgets::Label(Engine::GameObject* parent, const std::string& name,
                                  const std::string& text, Engine::Vector2 anchor, Engine::Vector2 size,
                                  int fontSize) {
    auto* label = Node(parent, name, anchor, size)->AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

Engine::Button* PopupWidgets::ButtonWithLabel(Engine::GameObject* parent, const std::string& name,
                                              const std::string& sprite, const std::string& label,
                                              Engine::Vector2 anchor, Engine::Vector2 size,
                                              Engine::Text** title) {
    Engine::Image* face = Panel(parent, name, sprite, anchor, size);
    // The button shares the object of its image and the label hangs below it, so moving or hiding
    // the returned button's object takes all three along.
    auto* button = face->gameObject().AddComponent<Engine::Button>();
    // The zero size takes Node's stretch branch, so the label covers the face whatever `size` is.
    Engine::Text* text = Label(&face->gameObject(), "Text", label, {0.5f, 0.5f}, {0.0f, 0.0f}, 30);
    if (title != nullptr) {
        *title = text;
    }
    return button;
}

Engine::Toggle* PopupWidgets::Switch(Engine::GameObject* parent, const std::string& name,
                                     Engine::Vector2 anchor, Engine::Vector2 size) {
    Engine::Image* background = Panel(parent, name, "ui_toggle_off", anchor, size);
    // The zero size stretches the checkmark over the whole background.
    Engine::Image* check =
        Panel(&background->gameObject(), "Checkmark", "ui_toggle_on", {0.5f, 0.5f}, {0, 0});
    // The checkmark lies on top of the background, which carries the Toggle. It must not catch the
    // pointer itself, or it would cover the object that has to be pressed.
    check->raycastTarget = false;
    auto* toggle = background->gameObject().AddComponent<Engine::Toggle>();
    toggle->graphic = check;
    return toggle;
}

Engine::GameObject* PopupWidgets::Copy(const Engine::GameObject& source, Engine::GameObject* parent) {
    Engine::GameObject* copy = Engine::GameObject::Create(source.name());
    // The copy stays inactive while it is being filled, so an ImageAnimation is not enabled before
    // its frames and its image are set. The source's own flag is put back as the last step.
    copy->SetActive(false);
    copy->SetParent(parent, false);
    copy->transform().localScale = source.transform().localScale;
    copy->transform().localRotation = source.transform().localRotation;
    // Anchors and offsets are taken over as they are, not a computed size, so a stretched source
    // stretches to the new parent.
    if (const auto* rect = source.GetComponent<Engine::RectTransform>()) {
        auto* r = copy->AddComponent<Engine::RectTransform>();
        r->anchorMin = rect->anchorMin;
        r->anchorMax = rect->anchorMax;
        r->offsetMin = rect->offsetMin;
        r->offsetMax = rect->offsetMax;
        r->pivot = rect->pivot;
    }
    if (const auto* image = source.GetComponent<Engine::Image>()) {
        auto* i = copy->AddComponent<Engine::Image>();
        i->sprite = image->sprite;
        i->color = image->color;
        i->type = image->type;
        i->preserveAspect = image->preserveAspect;
        // Copies are decoration: they let the pointer through even when the source picture catches
        // it.
        i->raycastTarget = false;
    }
    // Only the settings are taken over. The frame index and the playing state are left out, so a
    // copy of a running animation does not continue from the source's frame.
    if (const auto* animation = source.GetComponent<Utilities::ImageAnimation>()) {
        auto* a = copy->AddComponent<Utilities::ImageAnimation>();
        a->id = animation->id;
        a->_textureArray = animation->_textureArray;
        a->doLoopAnimation = animation->doLoopAnimation;
        a->idealFrameRate = animation->idealFrameRate;
        a->AnimationSpeed = animation->AnimationSpeed;
        a->delayBetweenLoop = animation->delayBetweenLoop;
        a->waitDelay = animation->waitDelay;
        a->waitDelayDestroy = animation->waitDelayDestroy;
        // This has to be the copy's own image, since the source's pointer would make the copy
        // animate the source. The image is therefore added above, before this lookup; without one
        // in the source the pointer is null.
        a->rendererDelegate = copy->GetComponent<Engine::Image>();
        // Disabled before the object can become active, so activating the copy does not start it.
        // It runs once someone enables it or calls one of the delayed starts.
        a->SetEnabled(false);
    }
    // Each child goes through the same steps and restores its own flag, so an inactive child of an
    // active source stays inactive in the copy.
    for (const Engine::GameObject* child : source.children()) {
        Copy(*child, copy);
    }
    copy->SetActive(source.activeSelf());
    return copy;
}

// Both clips get the same length. Every call adds another player, so call it once per object.
Engine::ClipPlayer* PopupWidgets::Clips(Engine::GameObject* object, const std::string& showClip,
                                        const std::string& hideClip, float seconds) {
    auto* clips = object->AddComponent<Engine::ClipPlayer>();
    clips->AddClip(showClip, seconds);
    clips->AddClip(hideClip, seconds);
    return clips;
}

}  // namespace Korvell::Common::UI
