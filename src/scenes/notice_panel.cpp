/** @file notice_panel.cpp The notice panel. */
#include "scenes/notice_panel.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/palette.h"

namespace quill::scenes {
namespace {

/** Owns the panel's object and destroys it when its button is pressed. */
class NoticePanel : public engine::Component {
  public:
    // The component sits on the very object it destroys, so nothing that uses the panel should
    // follow this call.
    void Close() { engine::Engine::Get().Destroy(gameObject()); }
};

}  // namespace

// Creates a new "Notice" object on each call. A second notice shown while the first is open
// therefore gets its own panel and its own button, and does not replace the first text.
void ShowNotice(const std::string& title, const std::string& message) {
    auto& engine = engine::Engine::Get();
    auto& root = engine.persistentScene().CreateObject("Notice");
    auto& canvas = root.AddComponent<ui::Canvas>();
    // Well above the missions window at 40 and the offline window at 45.
    canvas.sortingOrder = 1000;
    auto& panelOwner = root.AddComponent<NoticePanel>();

    // Keeps the default raycastTarget, unlike the background in AddScreenCanvas, which switches it
    // off.
    auto& dim = root.CreateChild("Dim").AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = palette::NoticeDim;

    auto& panelObject = root.CreateChild("Panel");
    auto& panel = panelObject.AddComponent<ui::Image>();
    panel.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 420.0f});
    panel.color = palette::PanelBackground;
    panel.cornerRadius = 24.0f;
    panel.shadowOffset = 6.0f;

    AddLabel(panelObject, "Title", title,
             {.anchor = {0.5f, 1.0f},
              .position = {0.0f, -76.0f},
              .size = {420.0f, 56.0f},
              .fontSize = 30.0f,
              .color = palette::Ink,
              .bold = true});
    AddLabel(
        panelObject, "Message", message,
        {.position = {0.0f, 10.0f}, .size = {410.0f, 230.0f}, .fontSize = 21.0f, .color = palette::SoftInk});
    auto& ok = AddTermButton(panelObject, "OK", "NoticeOk", {0.5f, 0.0f}, {0.0f, 84.0f}, {200.0f, 64.0f},
                             palette::ActionBlue);
    // Bound to the component on the root, so pressing the button removes the dim and the canvas
    // along with the panel.
    ok.AddListener(&panelOwner, [](NoticePanel& p) { p.Close(); });
}

}  // namespace quill::scenes
