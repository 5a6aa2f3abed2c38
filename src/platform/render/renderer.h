/** @file renderer.h Renderer: draws the world through the main camera, then the interface canvases. */
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/art_cache.h"
#include "platform/render/shape_batch.h"
#include "platform/render/text_cache.h"
#include "platform/ui/interface_input.h"

namespace quill::engine {
class Component;
class GameObject;
class Sprite;
class PathLine;
class WorldText;
class ParticleEffect;
}  // namespace quill::engine

namespace quill::ui {
class Image;
class Text;
}  // namespace quill::ui

namespace quill::render {

class Renderer {
  public:
    /** `dataDir` holds art/; fonts come from the DejaVu package. */
    Renderer(SDL_Renderer* sdl, const std::string& dataDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /** Clears and draws the active and persistent scenes (engine::Screen must hold the output size). */
    void DrawFrame();

    engine::Color clearColor{0xE9, 0xE5, 0xDC, 0xFF};
    SDL_Renderer* sdl() const { return sdl_; }
    TextCache& texts() { return *texts_; }

  private:
    struct WorldItem {
        int order;
        size_t sequence;
        const engine::Component* component;
    };
    struct View {
        float cx = 0, cy = 0, ppu = 96, halfW = 270, halfH = 480;
        Vec2 ToScreen(float wx, float wy) const { return {halfW + (wx - cx) * ppu, halfH - (wy - cy) * ppu}; }
    };

    void CollectWorld(const engine::GameObject& object, std::vector<WorldItem>& out);
    void DrawSprite(const engine::Sprite& sprite);
    void DrawPathLine(const engine::PathLine& line);
    void DrawWorldText(const engine::WorldText& text);
    void DrawParticles(const engine::ParticleEffect& effect);
    void DrawImage(const ui::Image& image, const ui::DrawItem& item);
    void DrawText(const ui::Text& text, const ui::DrawItem& item);
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, engine::Color tint, double angle = 0.0,
                     const SDL_Rect* src = nullptr);
    SDL_Texture* LineLayer();

    SDL_Renderer* sdl_;
    ShapeBatch batch_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<ArtCache> art_;
    View view_;
    std::vector<WorldItem> world_;
    std::vector<ui::DrawItem> widgets_;
    SDL_Texture* lineLayer_ = nullptr;
    int lineLayerW_ = 0, lineLayerH_ = 0;
    bool layerBlendOk_ = true;
};

}  // namespace quill::render
