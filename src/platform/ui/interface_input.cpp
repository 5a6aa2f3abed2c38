/** @file interface_input.cpp Draw order, hit testing and pointer clicks of the interface. */
#include "platform/ui/interface_input.h"

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/widget.h"

namespace quill::ui {
namespace {

void Collect(const engine::GameObject& object, const LayoutFrame& parentFrame, bool isRoot,
             std::vector<DrawItem>& out) {
    if (!object.activeSelf()) return;
    if (!isRoot && Canvas::On(object)) return;  // a nested canvas draws in its own turn
    const LayoutFrame frame = ChildFrame(object, parentFrame);
    for (const auto& c : object.components()) {
        const Widget* w = Widget::Of(*c);
        if (!w || !w->isActiveAndEnabled()) continue;
        const float s = frame.canvas ? frame.canvas->ScaleFactor() : 1.0f;
        out.push_back({w, FrameToScreen(frame), {frame.scale.x * s, frame.scale.y * s}, frame.alpha});
        break;  // one rectangle per object: the first widget lays it out
    }
    for (const auto& child : object.children()) Collect(*child, frame, false, out);
}

/**
 * The topmost hit under object in draw order, found walking backwards (children last to first,
 * then the object's own rectangle) so the walk stops at the first hit and only raycast targets
 * get a screen rectangle. Answers as the last matching item of Collect's list would.
 */
Widget* HitBelow(const engine::GameObject& object, const LayoutFrame& parentFrame, bool isRoot, Vec2 screen) {
    if (!object.activeSelf()) return nullptr;
    if (!isRoot && Canvas::On(object)) return nullptr;  // a nested canvas is tested in its own turn
    const LayoutFrame frame = ChildFrame(object, parentFrame);
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* hit = HitBelow(**it, frame, false, screen)) return hit;
    for (const auto& c : object.components()) {
        Widget* w = Widget::Of(*c);
        if (!w || !w->isActiveAndEnabled()) continue;
        if (w->raycastTarget && FrameToScreen(frame).Contains(screen)) return w;
        break;  // one rectangle per object: the first widget lays it out
    }
    return nullptr;
}

engine::Handle<Button> pressedButton;
int installGeneration = 0;

}  // namespace

void CollectDrawList(std::vector<DrawItem>& out) {
    out.clear();
    for (Canvas* canvas : Canvas::ActiveInDrawOrder()) {
        const engine::GameObject& root = canvas->gameObject();
        if (!root.activeInHierarchy()) continue;
        Collect(root, FrameOf(root), true, out);
    }
}

Widget* HitTest(Vec2 screen) {
    const std::vector<Canvas*> canvases = Canvas::ActiveInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const engine::GameObject& root = (*it)->gameObject();
        if (!root.activeInHierarchy()) continue;
        if (Widget* hit = HitBelow(root, FrameOf(root), true, screen)) return hit;
    }
    return nullptr;
}

Button* ButtonFor(Widget* hit) {
    if (!hit) return nullptr;
    for (engine::GameObject* o = &hit->gameObject(); o; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void ProcessPointerInput() {
    for (engine::PointerEvent& e : engine::Input::pointerEvents) {
        // Decided before any click of this frame changes the interface: a press on a window that a
        // later release closes still belonged to the window, not to the map under it.
        auto* hit = HitTest(e.screen);
        e.overInterface = hit != nullptr;
        switch (e.kind) {
            case engine::PointerEvent::Kind::Down: {
                if (Button* old = pressedButton.Get()) old->SetPressed(false);
                pressedButton.Reset();
                Button* b = ButtonFor(hit);
                if (b && b->interactable) {
                    pressedButton = b;
                    b->SetPressed(true);
                }
                break;
            }
            case engine::PointerEvent::Kind::Move:
                if (Button* b = pressedButton.Get()) b->SetPressed(ButtonFor(hit) == b && b->interactable);
                break;
            case engine::PointerEvent::Kind::Up: {
                Button* b = pressedButton.Get();
                pressedButton.Reset();
                if (!b) break;
                b->SetPressed(false);
                if (ButtonFor(hit) == b) b->Click();
                break;
            }
        }
    }
}

void CancelPress() {
    if (Button* b = pressedButton.Get()) b->SetPressed(false);
    pressedButton.Reset();
}

void InstallInterfaceInput() {
    // Only the newest installation acts, so installing twice never clicks twice.
    const int mine = ++installGeneration;
    engine::Engine::Get().AddInputPhase([mine] {
        if (mine == installGeneration) ProcessPointerInput();
    });
}

}  // namespace quill::ui
