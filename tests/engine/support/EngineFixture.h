/*
 * Shared base for engine tests, plus a component that logs its own callbacks. Tests advance the
 * engine by hand through Tick, one frame at a time, so what happens in each frame can be checked
 * exactly. A derived fixture that overrides SetUp calls this one first and then builds its
 * objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

namespace Korvell::Engine::Testing {

// A clean engine per test: fresh state, in-memory platform doubles, a manual real clock,
// and the engine log captured (errors are visible to assertions).
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Instance().Reset();
        Platform::UseTestDoubles();
        clock = std::make_shared<ManualClock>();
        Engine::Instance().SetClock(clock);
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        Logger::SetSink([this](LogType type, std::string_view text) {
            if (type == LogType::Error) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        // Resetting before the sink is removed keeps errors raised during the teardown going to
        // the list. Members of derived fixtures still exist at this point.
        Engine::Instance().Reset();
        Logger::SetSink(nullptr);
    }
    // dt is in seconds and applies to each frame: Tick(0.02f, 3) advances 0.06 s in all.
    void Tick(float dt = 0.02f, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::Instance().Tick(dt);
        }
    }

    std::shared_ptr<ManualClock> clock;
    std::vector<std::string> errors;
};

// Appends "<name>:<callback>" to a shared log for every lifecycle callback.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

    // The throw comes after the log entry, so the failing Update is still recorded.
    bool throwInUpdate = false;

  protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (throwInUpdate) {
            throw std::runtime_error("update failed");
        }
    }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

  private:
    void Add(const char* what) { log_.push_back(name_ + ":" + what); }
    // Held by reference: the vector must outlive the component, including its OnDestroy.
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace Korvell::Engine::Testing
