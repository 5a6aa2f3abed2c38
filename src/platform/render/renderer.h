/** @file renderer.h Renderer: draws the world through the main camera, then the interface canvases. */
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/art_cache.h"
#include "platform/render/backbuffer_probe.h"
#include "platform/render/damage.h"
#include "platform/render/draw_pass.h"
#include "platform/render/frame_plan.h"
#include "platform/render/interface_drawer.h"
#include "platform/render/interface_layer.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/still_layer.h"
#include "platform/render/text_cache.h"
#include "platform/render/world_drawer.h"
#include "platform/render/world_view.h"

namespace quill::render {

/**
 * A frame in steps: the plan (what is drawn, in which order, where, and what changed), the atlas's cells,
 * the still texture, then the world and the interface, over the whole window or only its changed places.
 */
class Renderer {
  public:
    /** `dataDir` holds art/; fonts come from the DejaVu package. */
    Renderer(SDL_Renderer* sdl, const std::string& dataDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /** Clears and draws the active and persistent scenes (engine::Screen must hold the output size). */
    void DrawFrame();
    /**
     * Makes the textures the frames draw into (the shape atlas, and the still texture at engine::Screen's
     * size) before the first frame: at 1080x1920 they cost a software rasteriser some 20 ms to make, which
     * the first frames that show something moving would otherwise pay.
     */
    void MakeTextures();
    /** The renderer lost the content of its target textures (a device reset): draw them again. */
    void TargetsLost();
    /** The next frame draws the whole window (it was hidden, uncovered, or something else drew in it). */
    void RedrawAll() { damage_.Forget(); }

    engine::Color clearColor{0xE9, 0xE5, 0xDC, 0xFF};
    /**
     * What the renderer does to draw less, each on unless switched off; off, a frame shows the same
     * picture, but for the feathered edge of a few turned shapes, and costs what the speed-up saves
     * (bench/city_drawing_bench measures each).
     */
    struct SpeedUps {
        /** Keeps the still back of the world in a texture (StillLayer); off draws every drawing every frame.
         */
        bool stillLayer = true;
        /** Draws only the changed places of a frame when the window keeps its last pixels (Damage). */
        bool partialRedraw = true;
        /** Draws a train's few shapes from one cell of the atlas (FramePlan::FindGroups). */
        bool groupedTrains = true;
        /** Draws small shapes and panels from cells of one texture (ShapeAtlas); off, as triangles. */
        bool shapeAtlas = true;
        /** Keeps a line's triangles until the line or the view changes (LineGeometry); off, made anew
         * every frame. */
        bool lineCache = true;
        /** Keeps the labels' textures (TextCache); off, every label is laid out and rasterised each frame. */
        bool textCache = true;
        /** Keeps the pictures at the sizes drawn (ArtCache); off, every picture is rasterised each frame. */
        bool artCache = true;
        /** Keeps the widgets at the front that stand still (a window and its dim) in a texture laid over
         * each changed place under them (InterfaceLayer); off, they are drawn in every such place. */
        bool interfaceLayer = true;
    };
    SpeedUps speedUps;
    /** How many world drawings the last frame took from the still texture. */
    size_t stillDrawings() const { return still_.covered(); }
    /** How many widgets from the front the last frame laid from the interface texture. */
    size_t heldWidgets() const { return partial_ ? plan_.widgets().size() - fromFront_ : 0; }
    /** The places the last frame drew again; empty when it drew the whole window. */
    const std::vector<SDL_Rect>& redrawnRects() const { return partial_ ? rects_ : noRects_; }
    using FrameCounts = render::FrameCounts;
    const FrameCounts& lastCounts() const { return pass_.counts(); }
    SDL_Renderer* sdl() const { return sdl_; }
    TextCache& texts() { return *texts_; }

  private:
    /** The window's size, the camera's view and the switches for this frame. */
    void BeginFrame();
    /** The main camera's view of a window the size of engine::Screen. */
    void TakeView();
    /** The frame's drawings, described, their cells drawn, and whether only the changed places are drawn. */
    void PlanFrame();
    /** Which world drawings the still texture holds this frame, and whether it is drawn again. */
    StillLayer::Plan PlanStill();
    /** The grouped trains, and their cells drawn; none crosses the still texture's edge (`covered`). */
    void PlanGroups(size_t covered);
    /** Draws the whole window instead of its changed places when that costs less. */
    void ChooseWholeOrPlaces(size_t fromStill);
    /** Which widgets the interface texture holds this frame (drawn into it again first when they changed);
     * only a frame drawn in places lays it over them. */
    void PlanInterface();
    void DrawWholeOrPlaces(size_t fromStill);
    /** Draws the cells asked for into the atlas; `again` for a second time in one frame. */
    void DrawCells(bool again);
    /** Draws the still texture's drawings into it again when they changed; how many it now holds. */
    size_t RedrawStill(const StillLayer::Plan& plan);
    /** Draws the frame's drawings over `area` (the whole window when null); the first `fromStill` come from
     * the still texture. */
    void DrawPart(const SDL_Rect* area, size_t fromStill);
    /** Draws the changed places of a frame (rects_) in one pass; the first `fromStill` come from the still
     * texture. */
    void DrawPlaces(size_t fromStill);

    SDL_Renderer* sdl_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<ArtCache> art_;
    WorldView view_;
    StillLayer still_;
    InterfaceLayer front_;
    size_t fromFront_ = 0;  // the first widget the interface texture holds this frame (all: none)
    ShapeAtlas atlas_;
    DrawPass pass_;
    FramePlan plan_;
    WorldDrawer world_;
    InterfaceDrawer interface_;
    Damage damage_;
    BackbufferProbe probe_;
    std::vector<SDL_Rect> rects_;
    const std::vector<SDL_Rect> noRects_;
    bool partial_ = false;
    bool clipsExactly_ = true;
    bool useAtlas_ = true, atlasWasOn_ = true;
    uint64_t sceneLoadsSeen_ = 0;  // the engine's scene loads at the last frame
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace quill::render
