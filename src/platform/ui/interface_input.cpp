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
    if (!isRoot && object.GetComponent<Canvas>()) return;  // a nested canvas draws in its own turn
    const LayoutFrame frame = ChildFrame(object, parentFrame);
    for (const auto& c : object.components()) {
        auto* w = dynamic_cast<const Widget*>(c.get());
        if (!w || !w->isActiveAndEnabled()) continue;
        const float s = frame.canvas ? frame.canvas->ScaleFactor() : 1.0f;
        out.push_back({w, FrameToScreen(frame), {frame.scale.x * s, frame.scale.y * s}, frame.alpha});
        break;  // one rectangle per object: the first widget lays it out
    }
    for (const auto& child : object.children()) Collect(*child, frame, false, out);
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
    static std::vector<DrawItem> items;
    CollectDrawList(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->widget->raycastTarget && it->screen.Contains(screen)) return const_cast<Widget*>(it->widget);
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
