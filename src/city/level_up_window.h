/** @file level_up_window.h Experience toward the next level, and the level-up window's operations on the HUD.
 */
#pragma once

#include <cstdint>

namespace quill::level_up {

/** The experience held toward a level and the amount it needs, in the threshold's own rank. */
struct XpProgress {
    /** "XP<r>", plus 1000 × "XP<r + 1>" when the threshold is 1000 or more (r: its rank); at least
     * the threshold when a group above those holds experience. */
    int64_t held = 0;
    /** The threshold's value (at most 100,000). */
    int32_t required = 0;
    /** held / required, not clamped; a level that needs nothing counts as full. */
    float Fraction() const;
    bool Full() const { return Fraction() >= 1.0f; }
};

/** Reads the stored experience against CostsData::RequiredXP(level). */
XpProgress ReadXpProgress(int32_t level);

/** The experience groups a level-up clears: "XP0" to "XP49". */
inline constexpr int32_t kClearedXpGroups = 50;
/** Writes the text "0" under "XP0" to "XP49" (the typed reads take it as 0). */
void ClearXpGroups();

/** The level at which the world map hint shows. */
inline constexpr int32_t kWorldMapHintLevel = 20;

}  // namespace quill::level_up
