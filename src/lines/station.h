/** @file station.h Station: pays its line's income each time one of the line's trains leaves it. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/visuals.h"

namespace quill {

class Trail;

class Station : public engine::Component {
  public:
    Trail* trail = nullptr;
    std::vector<engine::Animation*> MoneyAnimations;
    std::vector<engine::WorldText*> MoneyTexts;
    int32_t CurAnim = 0;
    engine::GameObject* TrailMoneyTr = nullptr;

    /** Payments made so far (for the simulator's summary and for tests). */
    int64_t payments = 0;

    /** The tag of the trains that pay here: "Train " and the line number. */
    static std::string TrainTag(int32_t trailInd) { return "Train " + std::to_string(trailInd); }

    void Start() override;
    void OnTriggerExit(engine::TriggerArea& other) override;
    void OnTriggerExitRepeated(engine::TriggerArea& other, int64_t times) override;
    /** The pulse of a paying station: swells to 1.2 and back in about 0.2 seconds. */
    engine::Routine ScalePoint();

  private:
    bool PaysFor(const engine::TriggerArea& other) const;
    void Pay(int64_t times);
};

}  // namespace quill
