/** @file menu_widgets.cpp The plain widgets of the boot, map and shop screens. */
#include "scenes/menu_widgets.h"

#include "platform/ui/canvas.h"

namespace quill::scenes {

engine::GameObject& AddScreenCanvas(engine::Scene& scene, const std::string& name, engine::Color background) {
    auto& canvasObject = scene.CreateObject(name);
    canvasObject.AddComponent<ui::Canvas>();
    auto& backgroundObject = canvasObject.CreateChild("Background");
    auto& image = backgroundObject.AddComponent<ui::Image>();
    image.Stretch();
    image.color = background;
    image.raycastTarget = false;
    return canvasObject;
}

ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                   engine::Color color, bool bold) {
    auto& o = parent.CreateChild(name);
    auto& label = o.AddComponent<ui::Text>();
    label.Place(anchor, position, size);
    label.pivot = {0.5f, 0.5f};
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.shrinkToFit = true;
    return label;
}

ui::Button& AddMenuButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color) {
    auto& o = parent.CreateChild(name);
    auto& image = o.AddComponent<ui::Image>();
    image.Place(anchor, position, size);
    image.pivot = {0.5f, 0.5f};
    image.color = color;
    image.cornerRadius = size.y * 0.3f;
    image.shadowOffset = 3.0f;
    auto& button = o.AddComponent<ui::Button>();
    auto& label = AddLabel(o, "Caption", caption, {0.5f, 0.5f}, {0.0f, 0.0f}, {size.x - 16.0f, size.y - 8.0f},
                           size.y * 0.4f, {255, 255, 255, 255}, true);
    label.raycastTarget = false;
    return button;
}

ui::Text* CaptionOf(const ui::Button& button) {
    engine::GameObject* caption = button.gameObject().Find("Caption");
    return caption ? caption->GetComponent<ui::Text>() : nullptr;
}

}  // namespace quill::scenes
