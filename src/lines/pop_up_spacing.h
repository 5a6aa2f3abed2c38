/** @file pop_up_spacing.h PopUpSpacing: keeps the stations' floating income labels apart and off the badges.
 */
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace quill {

namespace engine {
class Animation;
}

/**
 * A paying station asks where its pop-up may rise. Each pop-up in flight holds the whole column it
 * rises through; a new one takes the first of four places around its station (above, right, left,
 * below) whose column meets no column in flight and no badge shown above a line. When none is
 * free the payment shows no label: the cash is paid all the same, and a busy station still reads
 * as busy from the labels already rising. Stations ask at most every quarter of a second.
 */
class PopUpSpacing : public engine::Component {
  public:
    static inline engine::Handle<PopUpSpacing> instance;

    /** World units kept between two columns, and between a column and a badge. */
    static constexpr float kGap = 0.05f;

    /** A box in world units: centre x, bottom and top y, half width. */
    struct Column {
        float x = 0.0f, bottom = 0.0f, top = 0.0f, halfWidth = 0.0f;
        bool Meets(const Column& o, float gap) const;
    };

    /** The box a label of `text` at that cap height takes at one point of its flight. */
    static engine::Vec2 LabelSize(std::string_view text, float capHeight);

    /**
     * Where `popUp`, rising `rise` from a base in world units, may play for a label of `size`:
     * `home` is its usual base above the station at `station`. Returns the world base to play it
     * from and counts it in flight from now on, or nothing when no place is free.
     */
    std::optional<engine::Vec3> Place(engine::Animation& popUp, engine::Vec2 size, engine::Vec3 home,
                                      engine::Vec3 station);

    /** Pop-ups in flight, as last counted (for tests). */
    size_t InFlight() const { return flights_.size(); }

    PopUpSpacing() { SkipFrameCalls(); }
    void Awake() override;

  private:
    struct Flight {
        engine::Handle<engine::Animation> popUp;
        Column column;
    };
    void Refresh();
    bool Free(const Column& c) const;

    std::vector<Flight> flights_;
    std::vector<Column> badges_;
    long long refreshedFrame_ = -1;
};

}  // namespace quill
