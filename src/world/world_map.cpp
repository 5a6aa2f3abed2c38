/** @file world_map.cpp The world map: unlocks, the line slide with its trees, the buildings that land. */
#include "world/world_map.h"

#include <algorithm>
#include <string>

#include "core/analytics_events.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/engine/time.h"
#include "platform/haptics/haptics.h"
#include "platform/store/save_store.h"
#include "world/city_card.h"

namespace quill {
namespace {

// Draws the world map from the save and runs its animations. Start launches the building drop and
// sets the arrow, lines and banners; OpenNewWorld checks a request, takes the price, starts the
// new line's slide, marks the city open and then redraws those same parts. Both animations are
// routines that advance once a frame and work out their offsets from the positions the widgets
// hold when they are first read. Buildings still to land are marked by flags in the store, which
// the drop clears one at a time.
ui::Widget* WidgetOf(engine::GameObject* o) { return o ? o->GetComponent<ui::Widget>() : nullptr; }

bool IsCityOpened(int32_t w) { return save::CityAt(w).Opened == 1; }

}  // namespace

// Starts slowly and speeds up like a fall: halfway through, at t = 0.5, only a quarter of the way
// from a to b is covered.
float EaseInQuad(float a, float b, float t) { return a + (b - a) * t * t; }

// Two parabolas that meet at the midpoint: the first speeds up until t = 0.5, the second slows
// down towards b. From 0 to 1, t = 0.25 gives 0.125, t = 0.5 gives 0.5 and t = 0.75 gives 0.875.
float EaseInOutQuad(float a, float b, float t) {
    const float s = 2.0f * t;
    if (s < 1.0f) return a + (b - a) * 0.5f * s * s;
    return a + (b - a) * -0.5f * ((s - 1.0f) * (s - 3.0f) - 1.0f);
}

// Searches from the top, so gaps do not matter: with cities 0, 1 and 4 open the result is 4. A
// result of 0 does not prove that city 0 is open.
int32_t WorldMap::HighestOpened() {
    for (int32_t w = keys::kCities - 1; w >= 0; --w)
        if (IsCityOpened(w)) return w;
    return 0;
}

void WorldMap::Start() {
    buildingsRoutine_ = StartRoutine(PlaceBuildings());
    PlaceArrow();
    ShowLines();
    ShowBanners();
}

void WorldMap::PlaceArrow() {
    ui::Widget* arrow = ArrowRT.Get();
    if (!arrow) return;
    // A save that names no city scene points the arrow nowhere rather than at a wrong card.
    const int32_t w = save::Game().boot.PrevScene - UiManager::CitySceneIndex(0);
    // The max keeps a negative w from wrapping to a huge index in the cast. City 0's card is then
    // looked up instead, and the range tests below keep the arrow hidden and unmoved.
    ui::Widget* card = Cities ? WidgetOf(Cities->Child(static_cast<size_t>(std::max(0, w)))) : nullptr;
    arrow->gameObject().SetActive(w >= 0 && w < keys::kCities && card);
    if (card && w >= 0 && w < keys::kCities) arrow->anchoredPosition = card->anchoredPosition;
}

void WorldMap::ShowLines() {
    engine::GameObject* lines = MapLines.Get();
    if (!lines) return;
    const auto h = static_cast<size_t>(HighestOpened());
    for (size_t k = 0; k < lines->ChildCount(); ++k) lines->Child(k)->SetActive(k < h);
}

void WorldMap::ShowBanners() {
    const bool last = IsCityOpened(keys::kCities - 1);
    if (auto* o = ComingSoonText.Get()) o->SetActive(last);
    if (auto* o = Level260Banner.Get()) o->SetActive(!last);
}

void WorldMap::OpenNewWorld(int32_t ind) {
    // City 0 is refused as well: it has no line leading to it and cannot be bought here.
    if (ind < 1 || ind >= keys::kCities || IsCityOpened(ind)) return;
    save::SavedGame& game = save::Game();
    // A save without a level counts as level 0.
    if (game.player.Level.value_or(0) < ind * City::kLevelsPerCity) return;
    const MoneyValue price = CostsData::WorldUnlockPrice(ind);
    UiManager* wallet = UiManager::instance.Get();
    // All refusals come before the payment, so a request turned down costs nothing and changes
    // nothing.
    if (!wallet || UiManager::IsMoreThenMoney(price)) return;
    wallet->RemoveCoinFunc(price);

    AnalyticsEvents::ReportUnlockedWorld(ind);
    hub::PlaySound(SoundCue::BuildSound);
    // The line picked is the one after the highest city open before this one.
    lineRoutine_ = StartRoutine(NewMapLine(HighestOpened()));
    game.World[ind].Opened = 1;
    ShowLines();
    if (engine::GameObject* cities = Cities.Get()) {
        for (size_t k = 0; k < cities->ChildCount(); ++k)
            if (auto* card = cities->Child(k)->GetComponent<City>()) card->UpdateCity();
    }
    ShowBanners();
    hub::AddMissionPoint(MissionType::CityUnlock, 1.0f);
    // PlaceArrow reads PrevScene, so the new city's scene is written before the arrow is placed.
    save::Write(game.boot.PrevScene, UiManager::CitySceneIndex(ind));
    PlaceArrow();
}

engine::Routine WorldMap::NewMapLine(int32_t h) {
    engine::GameObject* lines = MapLines.Get();
    engine::GameObject* line = lines ? lines->Child(static_cast<size_t>(h)) : nullptr;
    ui::Widget* lineRT = WidgetOf(line);
    if (!lineRT) co_return;
    // The places read here, for the line and its trees, are the base for every offset below, so
    // they must be read before anything moves.
    const engine::Vec2 startLinePos = lineRT->anchoredPosition;
    std::vector<ui::Widget*> trees;
    std::vector<engine::Vec2> startTreesPos;
    if (engine::GameObject* treesParent = line->Child(0)) {
        for (size_t k = 0; k < treesParent->ChildCount(); ++k) {
            if (ui::Widget* tree = WidgetOf(treesParent->Child(k))) {
                trees.push_back(tree);
                startTreesPos.push_back(tree->anchoredPosition);
            }
        }
    }

    // The line slides down into place while its trees keep their height on the screen.
    float t = 0.0f;
    while (t < 1.0f) {
        t += 2.0f * engine::Time::deltaTime;
        const float e = std::clamp(EaseInOutQuad(0.0f, 1.0f, t), 0.0f, 1.0f);
        lineRT->anchoredPosition = {startLinePos.x, startLinePos.y + kLineDrop * (1.0f - e)};
        const float q = EaseInOutQuad(0.0f, 1.0f, t);
        // The trees are children of the line, so they rise within it by as much as it sinks. At t
        // = 0.25 the line is 87.5 above its place and the trees 12.5 above theirs, together the
        // full 100 of kLineDrop.
        for (size_t k = 0; k < trees.size(); ++k)
            trees[k]->anchoredPosition = {startTreesPos[k].x, startTreesPos[k].y + kLineDrop * q};
        co_await engine::NextFrame{};
    }
    haptics::Play(haptics::Preset::MediumImpact);

    // Then the trees drop onto it one by one.
    for (size_t i = 0; i < trees.size(); ++i) {
        t = 0.0f;
        while (t < 1.0f) {
            t += 6.0f * engine::Time::deltaTime;
            const float e = std::clamp(EaseInOutQuad(0.0f, 1.0f, t), 0.0f, 1.0f);
            trees[i]->anchoredPosition = {startTreesPos[i].x, startTreesPos[i].y + kLineDrop * (1.0f - e)};
            co_await engine::NextFrame{};
        }
        haptics::Play(haptics::Preset::LightImpact);
    }
}

engine::Routine WorldMap::PlaceBuildings() {
    // The buildings' flags are keys of their own, beside the saved game's fields.
    auto& store = store::Active();
    // Show each city's standing buildings; lift the ones still to land.
    for (int32_t w = 0; w < keys::kCities; ++w) {
        engine::GameObject* parent = BuildingsParent[static_cast<size_t>(w)].Get();
        if (!parent) continue;
        // Every seven points make one building: 20 points show buildings 0 and 1, and the
        // remaining 6 count for nothing yet.
        const int32_t standing = save::CityAt(w).BuildinsPoint / 7;
        for (size_t j = 0; j < parent->ChildCount(); ++j) {
            engine::GameObject* b = parent->Child(j);
            b->SetActive(static_cast<int32_t>(j) < standing);
            // This pass never waits for a frame, so every flagged building is already lifted
            // before the first one starts to fall.
            if (store.GetInt(keys::Building(w, static_cast<int>(j)), 0) == 1)
                if (ui::Widget* rt = WidgetOf(b)) rt->anchoredPosition.y += kBuildingDrop;
        }
    }

    // Then drop them one after another, city by city.
    for (int32_t w = 0; w < keys::kCities; ++w) {
        engine::GameObject* parent = BuildingsParent[static_cast<size_t>(w)].Get();
        if (!parent) continue;
        for (size_t j = 0; j < parent->ChildCount(); ++j) {
            const std::string flag = keys::Building(w, static_cast<int>(j));
            if (store.GetInt(flag, 0) != 1) continue;
            ui::Widget* rt = WidgetOf(parent->Child(j));
            if (!rt) continue;
            // Undoes the lift of the first pass to find the landing place, so both passes must go
            // by the same flag and the same kBuildingDrop.
            const engine::Vec2 rest{rt->anchoredPosition.x, rt->anchoredPosition.y - kBuildingDrop};
            float t = 0.0f;
            while (t < 1.0f) {
                t += 1.5f * engine::Time::deltaTime;
                // The last step usually overshoots, and this easing keeps growing past 1: t = 1.02
                // gives 1.0404. The clamp brings that back to 1, so the building ends exactly at
                // rest.
                const float e = std::clamp(EaseInQuad(0.0f, 1.0f, t), 0.0f, 1.0f);
                rt->anchoredPosition.y = (rest.y + kBuildingDrop) + (rest.y - (rest.y + kBuildingDrop)) * e;
                co_await engine::NextFrame{};
            }
            if (ui::PopAnimation* dust = DustAnim.Get()) {
                // The dust sits in the map's space: the building's place plus its city's corner.
                if (auto* dustRT = dust->gameObject().GetComponent<ui::Widget>()) {
                    const ui::Widget* parentRT = WidgetOf(parent);
                    const engine::Vec2 corner = parentRT ? parentRT->anchoredPosition : engine::Vec2{};
                    dustRT->anchoredPosition = {corner.x + rest.x, corner.y + rest.y};
                }
                dust->Play();
            }
            haptics::Play(haptics::Preset::RigidImpact);
            // Cleared only after the landing, so a drop cut short keeps its flag and is played
            // again by the next run.
            store.SetInt(flag, 0);
        }
    }
}

}  // namespace quill
