/** @file window_widgets.cpp The parts of a window over the city. */
#include "scenes/window_widgets.h"

#include "scenes/menu_widgets.h"

namespace quill::scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Each function here adds one child to the object it is given, sets up its image and returns the
// component, so the caller can adjust it further. The dim and the panel both take taps.
ui::Image& AddWindowDim(GameObject& window, Color color) {
    auto& dim = window.CreateChild("Dim").AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = color;
    dim.raycastTarget = true;
    return dim;
}

ui::Image& AddWindowPanel(GameObject& window, Vec2 centre, Vec2 size, Color color, float corner,
                          float shadowOffset) {
    auto& panel = window.CreateChild("Panel").AddComponent<ui::Image>();
    panel.Place({0.5f, 0.5f}, centre, size);
    panel.color = color;
    panel.cornerRadius = corner;
    panel.shadowOffset = shadowOffset;
    panel.raycastTarget = true;
    return panel;
}

ui::Button& AddCloseButton(GameObject& panel, const std::string& name, Vec2 centre, float diameter,
                           Color disc, float crossSize, Color cross) {
    GameObject& close = panel.CreateChild(name);
    auto& image = close.AddComponent<ui::Image>();
    PlaceCentred(image, {1.0f, 1.0f}, centre, {diameter, diameter});
    image.color = disc;
    // Half the diameter as corner radius turns the square image into a disc: a diameter of 40
    // gives a radius of 20.
    image.cornerRadius = diameter * 0.5f;
    auto& button = close.AddComponent<ui::Button>();
    AddIcon(close, "Icon", "icon_close", {0.5f, 0.5f}, {0.0f, 0.0f}, crossSize, cross);
    // No listener is attached here: what closing means is up to the caller.
    return button;
}

}  // namespace quill::scenes
