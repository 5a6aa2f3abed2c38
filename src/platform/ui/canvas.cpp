/** @file canvas.cpp Canvas scaling and the list of canvases on screen. */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"

namespace quill::ui {

// Keeps a shared list of enabled canvases and works out how each one scales to the window.
// Enabling adds a canvas to the list; disabling, destroying or destructing removes it. Drawing
// order is computed on request from sorting order and creation serial, and size is derived from
// the scale.
const Canvas* Canvas::On(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (c->drawnAs() == DrawnAs::Canvas) return static_cast<const Canvas*>(c.get());
    return nullptr;
}
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

uint64_t Canvas::NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

float Canvas::ScaleFactor() const {
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    // A minimised window or unset reference gives 1, which keeps log2 away from zero and Size()
    // from dividing by zero.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(w / referenceResolution.x, h / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel: 1080x480 on 540x960 gives 2 and 0.5, so m
    // = 0.5 yields 1, not the plain average 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {static_cast<float>(engine::Screen::width) / s, static_cast<float>(engine::Screen::height) / s};
}

std::vector<Canvas*> Canvas::ActiveInDrawOrder() {
    // Sorts a copy, so the registry keeps its own order.
    std::vector<Canvas*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return out;
}

void Canvas::OnEnable() {
    auto& r = Registry();
    // The search keeps a repeated enable from listing the canvas twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnDisable() { std::erase(Registry(), this); }
void Canvas::OnDestroy() { std::erase(Registry(), this); }

}  // namespace quill::ui
