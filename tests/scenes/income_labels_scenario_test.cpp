/** @file income_labels_scenario_test.cpp A busy New York: the stations' floating income labels never cover
 * each other or a line's badge. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_state.h"
#include "core/save_keys.h"
#include "lines/pop_up_spacing.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/visuals.h"
#include "scenes/city_scene.h"
#include "support/game_scenario.h"

namespace quill {
namespace {

using engine::Engine;

// A rectangle in world units with y growing upwards, so `bottom` is the smaller value. The
// comparisons are strict: boxes that only share an edge do not overlap.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// Objects are placed by their centre, so half the size goes to each side: centre (2, 3) and size
// (4, 2) give 0 to 4 across and 2 to 4 up.
Box Around(engine::Vec3 centre, engine::Vec2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f,
            centre.y + size.y * 0.5f};
}

class IncomeLabelsScenarioTest : public test::GameScenarioTest {};

TEST_F(IncomeLabelsScenarioTest, LabelsInFlightNeverOverlapEachOtherOrTheBadges) {
    // Three full lines, every line tapped again and again: as busy as New York gets.
    save_.SetInt(keys::City(0, keys::CityField::Tracks), 3);
    for (auto key : {keys::Tutorial0, keys::Tutorial1, keys::Tutorial2}) save_.SetInt(key, 1);
    for (int t = 0; t < 3; ++t) {
        // Five trains and five stations on each of the three lines, saved before the scene loads.
        save_.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 5);
        save_.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 5);
    }
    Engine::Get().LoadScene(scenes::CitySceneIndex(0));
    // The scene gets three frames before its shared instances are read.
    Frames(3);
    ASSERT_NE(PopUpSpacing::instance.Get(), nullptr);
    TrailsManager& lines = *TrailsManager::instance.Get();

    int played = 0;
    int mostAtOnce = 0;
    // Runs 1200 frames and boosts every 30th, starting with the first, which makes 40 boosts. The
    // boxes are gathered afresh after each frame because the labels move.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (frame % 30 == 0) lines.BoostAllTrains();
        Frames(1);
        std::vector<Box> labels;
        std::vector<Box> badges;
        // Play counts are running totals, so the sum starts again each frame. After the loop it
        // holds the total as of the last frame.
        played = 0;
        for (const Trail* trail : lines.trailsCs) {
            if (!trail || !trail->gameObject().activeInHierarchy()) continue;
            // Hidden badges take up no room and are skipped.
            for (const engine::GameObject* badge : trail->Notifications)
                if (badge && badge->activeInHierarchy())
                    badges.push_back(Around(badge->position(), badge->GetComponent<engine::Sprite>()->size));
            for (const engine::GameObject* s : trail->Stations) {
                const auto* station = s ? s->GetComponent<Station>() : nullptr;
                if (!station || !s->activeInHierarchy()) continue;
                for (size_t k = 0; k < station->MoneyAnimations.size(); ++k) {
                    // Counted before the check for a running animation, so that finished ones add
                    // to the total too.
                    played += station->MoneyAnimations[k]->playCount();
                    if (!station->MoneyAnimations[k]->isPlaying()) continue;
                    // Animation and text belong together by index: entry `k` of one list moves
                    // entry `k` of the other.
                    const engine::WorldText& label = *station->MoneyTexts[k];
                    labels.push_back(Around(label.gameObject().position(),
                                            PopUpSpacing::LabelSize(label.text, label.height)));
                }
            }
        }
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(labels.size()));
        // Compares each pair of labels once, then each label with every badge. The first collision
        // ends the test and names its frame.
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j)
                ASSERT_FALSE(labels[i].Overlaps(labels[j]))
                    << "frame " << frame << ": labels " << i << ", " << j;
            for (const Box& badge : badges)
                ASSERT_FALSE(labels[i].Overlaps(badge))
                    << "frame " << frame << ": label " << i << " on a badge";
        }
    }
    // Without labels the loop would find no overlap and prove nothing. These two checks make sure
    // that many were shown, at least six of them together.
    EXPECT_GT(played, 100) << "the stations kept showing what they pay";
    EXPECT_GE(mostAtOnce, 6) << "many labels in flight at once";
}

}  // namespace
}  // namespace quill
