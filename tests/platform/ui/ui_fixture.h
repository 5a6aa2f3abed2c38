/** @file ui_fixture.h A scene with one canvas for interface tests, and pointer helpers. */
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_input.h"
#include "platform/ui/text.h"

namespace quill::ui {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        engine::Input::EndFrame();
        engine::Input::pointerHeld = false;
        InstallInterfaceInput();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::Input::EndFrame();
        engine::Screen::width = 540;
        engine::Screen::height = 960;
    }

    /** Builds a scene whose root object "Canvas" holds a canvas; `build` adds the widgets. */
    void Build(const std::function<void(engine::GameObject& canvas)>& build) {
        engine::Engine::Get().RegisterScene(0, "Ui", [build](engine::Scene& s) {
            auto& root = s.CreateObject("Canvas");
            root.AddComponent<Canvas>();
            build(root);
        });
        engine::Engine::Get().LoadScene(0);
    }

    static Image& AddImage(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
        auto& img = parent.CreateChild(name).AddComponent<Image>();
        img.Place(anchor, pos, size);
        return img;
    }

    static void Press(Vec2 p) {
        engine::Input::pointerEvents.push_back({engine::PointerEvent::Kind::Down, p});
    }
    static void Release(Vec2 p) {
        engine::Input::pointerEvents.push_back({engine::PointerEvent::Kind::Up, p});
    }
    static void Move(Vec2 p) {
        engine::Input::pointerEvents.push_back({engine::PointerEvent::Kind::Move, p});
    }
    /** One frame with the queued pointer events, as the window runs it. */
    static void Frame() {
        engine::Engine::Get().Step(1.0f / 60.0f);
        engine::Input::EndFrame();
    }
};

}  // namespace quill::ui
