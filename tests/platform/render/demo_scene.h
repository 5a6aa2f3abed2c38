/** @file demo_scene.h A small metro scene with a HUD, for looking at the renderer. */
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/visuals.h"
#include "platform/path/closed_path.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill::demo {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

// Holds the paths that the demo's lines are drawn along. Each PathLine keeps only a raw pointer
// into this list, so an entry must outlive the scene that uses it. The static sits inside an
// inline function, so every source file that includes the header shares one list, and the
// unique_ptr keeps a path at its address when the vector grows.
inline std::vector<std::unique_ptr<path::ClosedPath>>& DemoPaths() {
    static std::vector<std::unique_ptr<path::ClosedPath>> paths;
    return paths;
}

// Returns the new image by reference so that callers can go on to set what the parameters leave
// out, such as pivot, shadow or fill.
inline ui::Image& AddImage(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                           Color color, float radius) {
    auto& o = parent.CreateChild(name);
    auto& img = o.AddComponent<ui::Image>();
    img.Place(anchor, pos, size);
    img.color = color;
    img.cornerRadius = radius;
    return img;
}

// The text is stretched over its parent, so a caller need only pick an alignment or shift
// anchoredPosition. One that wants a box of its own calls Place afterwards.
inline ui::Text& AddText(GameObject& parent, const char* name, const char* text, float size, Color color,
                         bool bold) {
    auto& o = parent.CreateChild(name);
    auto& t = o.AddComponent<ui::Text>();
    t.Stretch();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    return t;
}

/** Three lines, their stations and trains, labels, a burst; a HUD with counters, a bar and buttons. */
inline void BuildDemo(Scene& s) {
    auto& camObj = s.CreateObject("Camera");
    camObj.AddComponent<engine::Camera>().orthographicSize = 5.0f;

    auto& ground = s.CreateObject("Park");
    auto& park = ground.AddComponent<engine::Sprite>();
    park.shape = engine::Sprite::Shape::RoundedRect;
    park.size = {2.2f, 1.6f};
    park.cornerRadius = 0.3f;
    park.color = Color::FromHex("#CFE3C0");
    // Puts the park, like the water below, under the stations (5 and 6) and the trains (9 and 10).
    park.sortingOrder = -10;
    ground.localPosition = {-1.2f, 2.4f, 0};
    auto& waterObj = s.CreateObject("Water");
    auto& water = waterObj.AddComponent<engine::Sprite>();
    water.shape = engine::Sprite::Shape::Rect;
    water.size = {8.0f, 1.0f};
    water.color = Color::FromHex("#BFD9EA");
    water.sortingOrder = -10;
    waterObj.localPosition = {0, -1.0f, 0};
    waterObj.localRotation = 12.0f;

    // Starts afresh so that repeated builds don't pile up paths. This frees the paths of the
    // previous build, so lines from that build must not be drawn after this point.
    DemoPaths().clear();
    const std::vector<std::vector<Vec2>> shapes = {
        {{-2.0f, 2.5f}, {1.5f, 2.8f}, {2.0f, 0.5f}, {0.2f, -0.4f}, {-1.8f, 0.4f}},
        {{-2.2f, -1.0f}, {0.0f, 0.8f}, {2.1f, -1.5f}, {0.3f, -3.2f}},
        {{-1.0f, 3.5f}, {1.0f, 3.4f}, {0.8f, -2.5f}, {-0.9f, -2.4f}},
    };
    // Indexed by the same li as shapes, so a new shape needs a colour here too.
    const char* colors[] = {"#E5484D", "#2F7FE0", "#F0A020"};
    for (size_t li = 0; li < shapes.size(); ++li) {
        DemoPaths().push_back(std::make_unique<path::ClosedPath>(path::ClosedPath::Smooth(shapes[li])));
        const path::ClosedPath* p = DemoPaths().back().get();
        const Color lineColor = Color::FromHex(colors[li]);
        auto& lineObj = s.CreateObject("Line");
        auto& line = lineObj.AddComponent<engine::PathLine>();
        line.path = p;
        line.color = lineColor;
        line.width = 0.14f;
        // The third line is shown partly revealed and see-through, so one scene covers both the
        // finished and the unfinished look.
        line.reveal = li == 2 ? 0.6f : 1.0f;
        line.alpha = li == 2 ? 0.45f : 1.0f;
        for (int st = 0; st < 4; ++st) {
            // Dividing by 4.0 keeps the fraction: the stations sit at 0, 0.25, 0.5 and 0.75. 1.0
            // is left out because on a closed path it is the same place as 0.
            const Vec3 at = p->PointAtFraction(st / 4.0);
            auto& stObj = lineObj.CreateChild("Station");
            stObj.localPosition = at;
            auto& disc = stObj.AddComponent<engine::Sprite>();
            disc.shape = engine::Sprite::Shape::Circle;
            disc.size = {0.26f, 0.26f};  // inside the ring, so its soft edge never shows
            disc.sortingOrder = 5;
            auto& ringObj = stObj.CreateChild("Ring");
            auto& ring = ringObj.AddComponent<engine::Sprite>();
            ring.shape = engine::Sprite::Shape::Ring;
            ring.size = {0.3f, 0.3f};
            ring.ringWidth = 0.06f;
            ring.color = lineColor;
            ring.sortingOrder = 6;
        }
        for (int tr = 0; tr < 2; ++tr) {
            // The two trains start at 0.12 and 0.62 of the length, half a loop apart.
            const double d = (0.12 + 0.5 * tr) * p->Length();
            // The second point, 0.05 further on, gives the direction of travel. Even from 0.62 of
            // the length it stays short of the path's end on loops this long.
            const Vec3 a = p->PointAtDistance(d), b = p->PointAtDistance(d + 0.05);
            // atan2 gives radians while localRotation takes degrees. A step straight up, (0,
            // 0.05), gives 90.
            const float angle = std::atan2(b.y - a.y, b.x - a.x) * engine::kRadToDeg;
            auto& trainObj = lineObj.CreateChild("Train");
            trainObj.localPosition = a;
            trainObj.localRotation = angle;
            // As a child, the shadow follows the train's position and turn. Order 9 keeps it under
            // the bodies of all trains, not just its own.
            auto& shadow = trainObj.CreateChild("Shadow").AddComponent<engine::Sprite>();
            shadow.shape = engine::Sprite::Shape::RoundedRect;
            shadow.size = {0.42f, 0.2f};
            shadow.cornerRadius = 0.07f;
            shadow.color = Color{0, 0, 0, 70};
            shadow.sortingOrder = 9;
            // The offset is in the train's own frame, so it turns too: at 90 degrees it points to
            // (0.04, 0.02).
            shadow.gameObject().localPosition = {0.02f, -0.04f, 0};
            auto& car = trainObj.AddComponent<engine::Sprite>();
            car.shape = engine::Sprite::Shape::RoundedRect;
            car.size = {0.42f, 0.2f};
            car.cornerRadius = 0.07f;
            car.color = lineColor;
            car.sortingOrder = 10;
        }
    }
    auto& label = s.CreateObject("Label");
    label.localPosition = {0.2f, 1.2f, 0};
    auto& lt = label.AddComponent<engine::WorldText>();
    lt.text = "+1.5K";
    lt.color = Color::FromHex("#2E7D32");
    lt.height = 0.2f;
    auto& burstObj = s.CreateObject("Burst");
    burstObj.localPosition = {1.5f, -2.0f, 0};
    auto& burst = burstObj.AddComponent<engine::ParticleEffect>();
    burst.color = Color::FromHex("#F2C230");
    burst.count = 14;
    burst.spread = 0.6f;
    burst.duration = 100.0f;
    burst.Play();

    auto& canvasObj = s.CreateObject("Hud");
    canvasObj.AddComponent<ui::Canvas>();
    auto& top =
        AddImage(canvasObj, "TopBar", {0.5f, 1.0f}, {0, -14}, {510, 96}, Color::FromHex("#FFFFFF"), 22);
    top.shadowOffset = 5;
    auto& cash = AddText(top.gameObject(), "Cash", "$ 12.34 Qa", 34, Color::FromHex("#1E2A38"), true);
    // The text box fills the whole bar, so the alignment picks the corner and anchoredPosition
    // moves the text inwards from it; hence the negative x for the gems on the right.
    cash.alignment = ui::TextAlign::UpperLeft;
    cash.anchoredPosition = {20, -10};
    auto& gems = AddText(top.gameObject(), "Gems", "120", 28, Color::FromHex("#1F9D55"), true);
    gems.alignment = ui::TextAlign::UpperRight;
    gems.anchoredPosition = {-20, -12};
    auto& barBack = AddImage(top.gameObject(), "LevelBack", {0.5f, 0.0f}, {0, 14}, {470, 22},
                             Color::FromHex("#E3E7EC"), 11);
    // With the pivot on its lower edge, the bar starts 14 above the panel's bottom and ends at 36.
    barBack.pivot = {0.5f, 0.0f};
    auto& bar =
        AddImage(barBack.gameObject(), "LevelFill", {0.5f, 0.5f}, {}, {}, Color::FromHex("#3DB2FF"), 11);
    // Replaces the empty position and size passed above with the full area of the bar's back, of
    // which fillAmount then shows 62 percent, about 291 of 470.
    bar.Stretch();
    bar.fillAmount = 0.62f;
    AddText(barBack.gameObject(), "Level", "Level 7", 15, Color::FromHex("#1E2A38"), true);

    const char* names[] = {"Price", "Speed", "Track"};
    const char* prices[] = {"$ 1.2K", "$ 3.4K", "$ 9.9M"};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at -172, 0 and 172, which leaves gaps of 12 between buttons 160 wide.
        // The smoke test reads a pixel 212 left of the centre and 40 above the bottom, inside the
        // first button, and expects this colour there.
        auto& b = AddImage(canvasObj, names[i], {0.5f, 0.0f}, {(i - 1) * 172.0f, 24}, {160, 112},
                           Color::FromHex("#2F7FE0"), 20);
        b.pivot = {0.5f, 0.0f};
        b.shadowOffset = 6;
        b.shadowColor = Color::FromHex("#1B4F8C");
        auto& button = b.gameObject().AddComponent<ui::Button>();
        // The third button is disabled, so both states are on screen.
        button.interactable = i != 2;
        auto& t = AddText(b.gameObject(), "Name", names[i], 26, Color::FromHex("#FFFFFF"), true);
        t.anchoredPosition = {0, 18};
        auto& p = AddText(b.gameObject(), "Cost", prices[i], 22, Color::FromHex("#FFFFFF"), false);
        p.anchoredPosition = {0, -22};
    }
    // A radius of half the size makes the square a circle, and 0.7 of a full turn is 252 degrees.
    auto& timer =
        AddImage(canvasObj, "Timer", {1.0f, 1.0f}, {-40, -160}, {64, 64}, Color::FromHex("#F0A020"), 32);
    timer.fillMethod = ui::Image::FillMethod::Radial360;
    timer.fillAmount = 0.7f;
    auto& note =
        AddText(canvasObj, "Note", "Tap a line to speed it up", 22, Color::FromHex("#1E2A38"), false);
    // Overrides the stretch from AddText, which would centre the note on the whole canvas. The
    // buttons reach up to 136, so the note lies above them.
    note.Place({0.5f, 0.0f}, {0, 160}, {400, 40});
}

}  // namespace quill::demo
