/** @file localized_label.cpp Labels bound to terms. */
#include "scenes/localized_label.h"

#include "scenes/menu_widgets.h"

namespace quill::scenes {

// Binds text widgets to terms through a LocalizedText on the text's own object: Localize reuses
// the one already there or adds one, so a second call rebinds the label, and it refreshes only
// after term and params are both set.
l10n::LocalizedText& Localize(ui::Text& text, const std::string& term, l10n::Params params) {
    auto* label = text.gameObject().GetComponent<l10n::LocalizedText>();
    if (!label) label = &text.gameObject().AddComponent<l10n::LocalizedText>();
    label->term = term;
    label->params = std::move(params);
    label->Refresh();
    return *label;
}

l10n::LocalizedText& AddTermLabel(engine::GameObject& parent, const std::string& name,
                                  const std::string& term, const LabelOptions& options) {
    return Localize(AddLabel(parent, name, "", options), term);
}

ui::Button& AddTermButton(engine::GameObject& parent, const std::string& name, const std::string& term,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color) {
    ui::Button& button = AddMenuButton(parent, name, "", anchor, position, size, color);
    // A button without a caption is returned as it is, with no term bound.
    if (ui::Text* caption = CaptionOf(button)) Localize(*caption, term);
    return button;
}

}  // namespace quill::scenes
