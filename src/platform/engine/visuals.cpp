/** @file visuals.cpp Pop-up animations and particle bursts. */
#include "platform/engine/visuals.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace quill::engine {

// Reads colours from hex text and runs two timed effects, a pop-up that rises and fades and a
// particle burst that only tracks its age. Play() on either restarts its clock, and Update()
// advances it by Time::deltaTime until `duration` has passed. The pop-up computes each step from a
// stored base position and the elapsed time, so movement never accumulates. The mask's rectangle
// is worked out from its object's transform on each call.
Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return {};
    const size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return {};
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha stays 255 when only six digits are given: "#FF8000" gives 255, 128, 0, 255.
    uint8_t out[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        const int hi = nibble(hex[1 + 2 * i]), lo = nibble(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return {};
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return {out[0], out[1], out[2], out[3]};
}

void Animation::Play() {
    GameObject& o = gameObject();
    // Taken on the first Play only: a later one may find the object still at its raised position,
    // which must not become the base.
    if (!hasBase_) {
        base_ = o.localPosition;
        hasBase_ = true;
        std::function<void(GameObject&)> collect = [&](GameObject& node) {
            if (auto* text = node.GetComponent<WorldText>()) texts_.push_back(text);
            if (auto* sprite = node.GetComponent<Sprite>()) sprites_.push_back(sprite);
            for (const auto& child : node.children()) collect(*child);
        };
        collect(o);
    }
    ++plays_;
    playing_ = true;
    time_ = 0.0f;
    o.SetActive(true);
    Apply(0.0f);
}

void Animation::PlayAt(Vec3 localPosition) {
    gameObject().localPosition = localPosition;
    // Before the first play there is no base, and Play() takes it from the position just set.
    if (hasBase_) base_ = localPosition;
    Play();
}

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime;
    // A zero or negative duration ends at the first update instead of being divided by.
    const float t = duration > 0 ? time_ / duration : 1.0f;
    if (t >= 1.0f) {
        playing_ = false;
        Apply(1.0f);
        gameObject().SetActive(false);
        return;
    }
    Apply(t);
}

void Animation::Apply(float t) {
    GameObject& o = gameObject();
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // quick rise that settles
    o.localPosition = {base_.x, base_.y + rise * eased, base_.z};
    // Opaque until t = 0.6, then linear down to zero: t = 0.8 gives 0.5.
    const float alpha = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    for (auto* text : texts_) text->alpha = alpha;
    for (auto* sprite : sprites_) sprite->alpha = alpha;
}

void SpriteMask::Bounds(float& minX, float& minY, float& maxX, float& maxY) const {
    const GameObject& o = gameObject();
    const Vec3 p = o.position();
    const Vec3 s = o.lossyScale();
    const float w = std::fabs(s.x * unitSize.x), h = std::fabs(s.y * unitSize.y);
    minX = p.x - pivotX * w;
    maxX = minX + w;
    minY = p.y - h * 0.5f;
    maxY = p.y + h * 0.5f;
}

void ParticleEffect::Play() {
    NeedFrameCalls();
    ++plays_;
    age_ = 0.0f;
}

void ParticleEffect::Update() {
    if (age_ < 0.0f) return;
    age_ += Time::deltaTime;
    if (age_ > duration) age_ = -1.0f;
}

}  // namespace quill::engine
