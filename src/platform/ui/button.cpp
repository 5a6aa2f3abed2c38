/** @file button.cpp Button clicks and state tints. */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

namespace quill::ui {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    ++clicks_;
    onClick.Invoke();
    return true;
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed_ = false;
    ApplyTint();
}

void Button::SetPressed(bool value) {
    pressed_ = value;
    ApplyTint();
}

Color Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Image* Button::TargetImage() const {
    if (Image* img = targetGraphic.Get()) return img;
    if (!targetGraphic.Is(nullptr)) return nullptr;  // set to an image that has since been destroyed
    // The object's first image, found once and kept while it lives: components added later come
    // after it, so it stays the first (the tint is written every frame).
    if (Image* own = ownImage_.Get()) return own;
    Image* found = gameObject().GetComponent<Image>();
    if (found) ownImage_ = found;
    return found;
}

void Button::ApplyTint() {
    if (Image* img = TargetImage()) img->tint = CurrentTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

}  // namespace quill::ui
