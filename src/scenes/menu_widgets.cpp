/** @file menu_widgets.cpp The plain widgets of the boot, map and shop screens. */
#include "scenes/menu_widgets.h"

#include "economy/wallet_display.h"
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
                   engine::Color color, bool bold, ui::TextAlign align) {
    auto& o = parent.CreateChild(name);
    auto& label = o.AddComponent<ui::Text>();
    label.Place(anchor, position, size);
    label.pivot = {0.5f, 0.5f};
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = align;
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

void AddWalletCounters(engine::GameObject& canvas) {
    auto& root = canvas.CreateChild("Wallet");
    auto& display = root.AddComponent<WalletDisplay>();
    auto pill = [&](const char* name, float x, float width, const char* icon,
                    engine::Color iconColor) -> ui::Text& {
        auto& o = root.CreateChild(name);
        auto& image = o.AddComponent<ui::Image>();
        image.Place({1.0f, 1.0f}, {x, -48.0f}, {width, 48.0f});
        image.pivot = {1.0f, 0.5f};
        image.color = {33, 41, 58, 255};
        image.cornerRadius = 24.0f;
        image.raycastTarget = false;
        auto& iconImage = o.CreateChild("Icon").AddComponent<ui::Image>();
        iconImage.Place({0.0f, 0.5f}, {8.0f, 0.0f}, {34.0f, 34.0f});
        iconImage.pivot = {0.0f, 0.5f};
        iconImage.art = icon;
        iconImage.color = iconColor;
        iconImage.raycastTarget = false;
        auto& text = o.CreateChild("Text").AddComponent<ui::Text>();
        text.Place({1.0f, 0.5f}, {-12.0f, 0.0f}, {width - 56.0f, 40.0f});
        text.pivot = {1.0f, 0.5f};
        text.fontSize = 24.0f;
        text.bold = true;
        text.shrinkToFit = true;
        text.color = {255, 255, 255, 255};
        return text;
    };
    display.GemsText = &pill("Gems", -14.0f, 110.0f, "icon_gem", {150, 130, 255, 255});
    display.MoneyText = &pill("Cash", -134.0f, 190.0f, "icon_cash", {120, 210, 120, 255});
}

}  // namespace quill::scenes
