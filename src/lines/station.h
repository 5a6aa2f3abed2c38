/** @file station.h Station: pays its line's income each time one of the line's trains leaves it. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/money_value.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/visuals.h"

namespace quill {

class Trail;

class Station : public engine::Component {
  public:
    /** Scaled seconds between two income labels of one station, at the most. */
    static constexpr double kPopUpInterval = 0.25;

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
    /**
     * The pulse of a paying station: swells to 1.2 and back in about 0.2 seconds. Pulses of close
     * payments run side by side and the newest one sets the scale last, so this one routine carries
     * all of a station's pulses: the newest one the frame loop resumes, and one started this frame.
     */
    engine::Routine ScalePoint();
    /** The station's scale at time t of a pulse (t in tenths of a second: 0 to 2 and over). */
    static float PulseScale(float t);

  private:
    bool PaysFor(const engine::TriggerArea& other);
    void Pay(int64_t times);
    void StartPulse();
    /** Plays the pop-up where the labels in flight leave room; false when there is none. */
    bool PlayPopUp(engine::Animation& popUp);
    void SetPulseScale(float t);

    // The trains' tag, made once per line number.
    std::string trainTag_;
    int32_t trainTagFor_ = 0;
    // The pop-up text of the last income paid.
    std::string incomeText_;
    MoneyValue incomeShown_{};
    bool hasIncomeText_ = false;
    /** How many of MoneyTexts show incomeText_ (all of them, or none yet). */
    size_t labelsShown_ = 0;
    /** Each pop-up's place under its group as the scene built it. */
    std::vector<engine::Vec3> popUpHomes_;
    /** When this station last asked for a place for its label (scaled seconds). */
    std::optional<double> popUpAskedAt_;
    // The pulses: the newest one resumed by the frame loop, and one started in frame freshFrame_.
    engine::RoutineHandle pulseRoutine_;
    bool hasNewest_ = false;
    float newestT_ = 0.0f;
    bool hasFresh_ = false;
    float freshT_ = 0.0f;
    long long freshFrame_ = 0;
};

}  // namespace quill
