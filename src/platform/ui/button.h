/** @file button.h Button: clicks of an interactable widget, with the tint of its image per state. */
#pragma once

#include <utility>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace quill::ui {

using engine::Color;
class Image;

/**
 * Clicked by a press and a release over it (see InterfaceInput) or by Click(). Its hit area is
 * the raycast-target widget of its object or of the objects under it. Listeners hold handles,
 * so a binding to a destroyed component does nothing:
 *   engine::Listen<&LineInfoCanvas::AddMetro>(button.onClick, canvas);
 *   button.AddListener(canvas, [](LineInfoCanvas& c) { c.OpenLine(2); });
 */
class Button : public engine::Component {
  public:
    bool interactable = true;
    engine::Event onClick;
    /** The image tinted by state; the Image on the button's own object when unset. */
    engine::Handle<Image> targetGraphic;
    Color normalColor{255, 255, 255, 255};
    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{200, 200, 200, 128};

    /** Calls the listeners when the button is interactable and shown; returns whether it did. */
    bool Click();
    template <class T, class F>
    void AddListener(T* owner, F call) {
        engine::Handle<T> h(owner, owner->Life());
        onClick.Add(owner, nullptr, owner->Life(), [h, call] {
            if (T* target = h.Get()) call(*target);
        });
    }

    void SetInteractable(bool value);
    /** Held down by the pointer that pressed it (and still over it). */
    bool isPressed() const { return pressed_; }
    void SetPressed(bool value);
    int clickCount() const { return clicks_; }
    /** The tint for the current state. */
    Color CurrentTint() const;
    Image* TargetImage() const;
    /** Writes the state tint into the target image (done every frame, and on each state change). */
    void ApplyTint();

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

  private:
    bool pressed_ = false;
    int clicks_ = 0;
    /** The object's own image, once found (see TargetImage). */
    mutable engine::Handle<Image> ownImage_;
};

}  // namespace quill::ui
