/*
 * Builds a scene, renders it offscreen and reads the picture back so that tests can check colours
 * at chosen points. A test adds a camera, sprites and UI elements first, then calls Shoot, which
 * opens a View, saves a PNG and loads it. The fixture owns the latest View and the list of files
 * written, and TearDown disposes of both.
 */
#pragma once

// An offscreen render fixture: world sprites placed by name, UI elements placed in screen
// pixels, a screenshot read back as PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/support/EngineFixture.h"
#include "engine/view/PointerMapper.h"
#include "engine/view/View.h"
#include "engine/view/ViewTestSupport.h"

namespace Korvell::View::Testing {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A grid offset (dx, dy cells of `cell` world units) turned clockwise by quarters → world.
inline Vector3 GridPoint(float dx, float dy, int quarters, float cell) {
    for (int i = 0; i < quarters; ++i) {
        // One clockwise quarter takes (dx, dy) to (dy, -dx), so the old dx is saved before it is
        // overwritten: (-6.5, -4.5) becomes (-4.5, 6.5).
        const float x = dx;
        dx = dy;
        dy = -x;
    }
    return {dx * cell, dy * cell, 0};
}

class RenderFixture : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(1080, 1920);
    }
    void TearDown() override {
        view.reset();
        // KORVELL_VIEW_TEST_KEEP=1 keeps the pictures for a look.
        const char* keep = std::getenv("KORVELL_VIEW_TEST_KEEP");
        for (const auto& p : keep != nullptr && *keep == '1' ? std::vector<std::string>{} : written) {
            // With the error code overload, a picture that was never written does not throw during
            // teardown.
            std::error_code ec;
            std::filesystem::remove(p, ec);
        }
        EngineFixture::TearDown();
    }

    Engine::SpriteRenderer* Sprite(const std::string& name, Vector3 at, Vector2 size, int order = 0,
                                   const std::string& layer = "Default") {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<Engine::SpriteRenderer>();
        // The object's name doubles as the sprite name, so it also decides which picture is drawn.
        s->sprite = name;
        s->size = size;
        s->sortingOrder = order;
        s->sortingLayerName = layer;
        return s;
    }
    std::unique_ptr<Png> Shoot(const std::string& name, int width = 540, int height = 960) {
        std::string error;
        ViewConfig config;
        config.width = width;
        config.height = height;
        // The new view opens before the assignment destroys the old one; a test that needs the old
        // one gone first calls view.reset().
        view = View::Open(View::Mode::Offscreen, config, &error);
        EXPECT_NE(view, nullptr) << error;
        if (!view) {
            // Callers dereference the result unchecked, so a failed open still returns an object,
            // not null.
            return std::make_unique<Png>("");
        }
        const std::string path = TempPng(name);
        // Listed before saving, so a partly written file is also removed.
        written.push_back(path);
        EXPECT_TRUE(view->SaveScreenshot(path, &error)) << error;
        auto png = std::make_unique<Png>(path);
        EXPECT_TRUE(png->ok());
        EXPECT_EQ(png->width(), width);
        EXPECT_EQ(png->height(), height);
        return png;
    }
    // A UI element of type T under `parent`, placed in the 1080 × 1920 screen's pixels.
    template <typename T>
    T* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
        GameObject* o = GameObject::Create(name);
        o->SetParent(parent, false);
        o->AddComponent<Engine::RectTransform>()->Place(anchor, at, size);
        return o->AddComponent<T>();
    }
    // Screen pixels → pixels of a 540 × 960 picture.
    static Vector2 ViewOf(Vector2 screen) { return PointerMapper(540, 960, 1080, 1920).ScreenToView(screen); }
    Hue HueAt(const Png& png, Vector3 world) const {
        return Classify(png.At(WorldToView(world, png.width(), png.height())));
    }

    std::unique_ptr<View> view;
    std::vector<std::string> written;
};

}  // namespace Korvell::View::Testing
