/** @file visuals.h What the world shows: shapes, path lines, labels, pop-up animations and particle bursts.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/path/closed_path.h"

namespace quill::engine {

/**
 * A flat shape drawn at its object's transform (world units). Drawn in order of `sortingOrder`,
 * then scene order. Headless runs keep the data and draw nothing.
 */
class Sprite final : public Component {
  public:
    Sprite() {
        SkipFrameCalls();
        SetDrawnAs(DrawnAs::Sprite);
    }
    enum class Shape { Circle, Ring, RoundedRect, Rect };
    Shape shape = Shape::Circle;
    Color color;
    Vec2 size{0.1f, 0.1f};
    float cornerRadius = 0.0f;  // RoundedRect
    float ringWidth = 0.02f;    // Ring
    float alpha = 1.0f;
    int sortingOrder = 0;
    /** Optional picture from data/art (an SVG name without extension); the shape is the fallback. */
    std::string art;
    /** Drawn only inside the scene's sprite mask (a line being revealed). */
    bool visibleInsideMask = false;
};

/** A closed path drawn as a thick line with round joins; `reveal` below 1 draws only that part. */
class PathLine final : public Component {
  public:
    PathLine() {
        SkipFrameCalls();
        SetDrawnAs(DrawnAs::PathLine);
    }
    const path::ClosedPath* path = nullptr;
    Color color;
    float width = 0.08f;
    float alpha = 1.0f;
    float reveal = 1.0f;
    int sortingOrder = 0;
    bool visibleInsideMask = false;
};

/**
 * A rectangular mask in the world: drawings marked visibleInsideMask show only inside it. Its
 * size is its object's scale times `unitSize`; `pivotX` 0 grows it rightward from its position,
 * 1 leftward.
 */
class SpriteMask : public Component {
  public:
    SpriteMask() {
        SkipFrameCalls();
        SetDrawnAs(DrawnAs::Mask);
    }
    Vec2 unitSize{1.0f, 1.0f};
    float pivotX = 0.0f;
    /** The covered world rectangle: min x, min y, max x, max y. */
    void Bounds(float& minX, float& minY, float& maxX, float& maxY) const;
};

/** A world-space text label centred on its object. */
class WorldText final : public Component {
  public:
    WorldText() {
        SkipFrameCalls();
        SetDrawnAs(DrawnAs::WorldText);
    }
    std::string text;
    Color color;
    float height = 0.12f;  // world units of the capital letters
    float alpha = 1.0f;
    int sortingOrder = 100;
};

/**
 * A short pop-up: Play() shows the object, lifts it by `rise` and fades its labels and shapes out
 * over `duration` seconds (scaled time), then hides it. Playing again restarts it.
 */
class Animation : public Component {
  public:
    float duration = 0.9f;
    float rise = 0.35f;
    void Play();
    /** Plays it from another place (a marker that follows the finger): `localPosition` becomes its base. */
    void PlayAt(Vec3 localPosition);
    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }
    void Update() override;

  private:
    void Apply(float t);
    std::vector<WorldText*> texts_;  // what fades, found at the first Play
    std::vector<Sprite*> sprites_;
    bool playing_ = false;
    bool hasBase_ = false;
    Vec3 base_;
    float time_ = 0.0f;
    int plays_ = 0;
};

/** A burst of dots from its object, drawn for `duration` seconds after each Play(). */
class ParticleEffect final : public Component {
  public:
    ParticleEffect() { SetDrawnAs(DrawnAs::Particles); }
    Color color;
    int count = 12;
    float duration = 0.6f;
    float spread = 0.4f;
    void Play();
    int playCount() const { return plays_; }
    /** Seconds since the last Play, or a negative value when it is not showing. */
    float age() const { return age_; }
    void Update() override;

  private:
    int plays_ = 0;
    float age_ = -1.0f;
};

}  // namespace quill::engine
