/** @file interface_drawer.h InterfaceDrawer: draws the canvases' images, panels and texts. */
#pragma once

#include "platform/engine/color.h"
#include "platform/render/art_cache.h"
#include "platform/render/draw_pass.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/text_cache.h"
#include "platform/ui/interface_input.h"
#include "platform/ui/rect.h"

namespace quill::ui {
class Image;
class Text;
}  // namespace quill::ui

namespace quill::render {

/** Draws the interface's widgets, on top of the world, each where the canvases placed it. */
class InterfaceDrawer {
  public:
    InterfaceDrawer(DrawPass& pass, ShapeAtlas& atlas, ArtCache& art, TextCache& texts)
        : pass_(pass), atlas_(atlas), art_(art), texts_(texts) {}

    void Draw(const ui::DrawItem& item);
    bool PlaceText(const ui::Text& text, const ui::DrawItem& item, TextPlacement& out);
    /** Asks the atlas for the cells of a widget's panel and shadow. */
    static void WantPanels(ShapeAtlas& atlas, const ui::DrawItem& item);
    /** Whether a widget's panel (1) and its shadow (2) are drawn from the atlas this frame. */
    static int PanelsFromAtlas(const ShapeAtlas& atlas, const ui::DrawItem& item);

  private:
    void DrawImage(const ui::Image& image, const ui::DrawItem& item);
    void DrawText(const ui::Text& text, const ui::DrawItem& item);
    /** An interface rounded rectangle (a panel, a button, their shadows): from the atlas when it has it. */
    void DrawPanel(const ui::Rect& r, float radius, engine::Color color);

    DrawPass& pass_;
    ShapeAtlas& atlas_;
    ArtCache& art_;
    TextCache& texts_;
};

}  // namespace quill::render
