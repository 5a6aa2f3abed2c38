/** @file station.cpp Stations: the payment on each departure, the pop-ups and the pulse. */
#include "lines/station.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "lines/pop_up_spacing.h"
#include "lines/trail.h"
#include "platform/engine/time.h"
#include "platform/engine/trigger_area.h"

namespace quill {

void Station::Start() {
    if (TrailMoneyTr) {
        const engine::Vec3 p = gameObject().position();
        TrailMoneyTr->SetPosition({p.x, p.y, p.z - 0.12f});
    }
}

bool Station::PaysFor(const engine::TriggerArea& other) {
    if (!trail) return false;
    if (trainTag_.empty() || trainTagFor_ != trail->TrailInd) {
        trainTag_ = TrainTag(trail->TrailInd);
        trainTagFor_ = trail->TrailInd;
    }
    return other.gameObject().tag == trainTag_;
}

void Station::OnTriggerExit(engine::TriggerArea& other) {
    if (PaysFor(other)) Pay(1);
}

void Station::OnTriggerExitRepeated(engine::TriggerArea& other, int64_t times) {
    if (PaysFor(other) && times > 0) Pay(times);
}

void Station::Pay(int64_t times) {
    UiManager* wallet = UiManager::instance.Get();
    const MoneyValue income = trail->GetStationIncome();
    // A train that passed several times in one long frame pays every pass, in one sum; the
    // pop-up and the pulse show once.
    if (gameObject().activeInHierarchy()) StartPulse();
    if (wallet) wallet->AddIncome(income, times);
    payments += times;
    if (!hasIncomeText_ || !(income == incomeShown_)) {
        incomeText_ = CostsData::MoneyToStringNoDot(income);
        incomeShown_ = income;
        hasIncomeText_ = true;
        labelsShown_ = 0;
    }
    // Only the station writes its labels: once they show this income they need no second look.
    if (labelsShown_ != MoneyTexts.size()) {
        for (auto* label : MoneyTexts)
            if (label && label->text != incomeText_) label->text = incomeText_;
        labelsShown_ = MoneyTexts.size();
    }
    if (!MoneyAnimations.empty()) {
        if (CurAnim < 0 || CurAnim >= static_cast<int32_t>(MoneyAnimations.size())) CurAnim = 0;
        if (auto* anim = MoneyAnimations[static_cast<size_t>(CurAnim)]; anim && !PlayPopUp(*anim)) return;
        CurAnim = CurAnim + 1 >= static_cast<int32_t>(MoneyAnimations.size()) ? 0 : CurAnim + 1;
    }
}

bool Station::PlayPopUp(engine::Animation& popUp) {
    PopUpSpacing* spacing = PopUpSpacing::instance.Get();
    engine::GameObject* parent = popUp.gameObject().parent();
    if (!spacing || !parent) {
        popUp.Play();
        return true;
    }
    // A label every quarter of a second at most: more would only crowd the ones rising, and a
    // busy line at full speed pays many times a second.
    const double now = engine::Time::time;
    if (popUpAskedAt_ && now - *popUpAskedAt_ < kPopUpInterval) return false;
    popUpAskedAt_ = now;
    if (popUpHomes_.size() != MoneyAnimations.size()) {
        // Where the scene put each pop-up, before any of them has risen.
        popUpHomes_.clear();
        for (const auto* anim : MoneyAnimations)
            popUpHomes_.push_back(anim ? anim->gameObject().localPosition : engine::Vec3{});
    }
    const engine::Vec3 origin = parent->position();
    const engine::Vec3 home = popUpHomes_[static_cast<size_t>(CurAnim)];
    float capHeight = 0.12f;
    for (const auto* label : MoneyTexts)
        if (label && &label->gameObject() == &popUp.gameObject()) capHeight = label->height;
    const std::optional<engine::Vec3> at =
        spacing->Place(popUp, PopUpSpacing::LabelSize(incomeText_, capHeight),
                       {origin.x + home.x, origin.y + home.y, origin.z + home.z}, gameObject().position());
    if (!at) return false;  // no free place: this payment shows no label
    popUp.PlayAt({at->x - origin.x, at->y - origin.y, at->z - origin.z});
    return true;
}

float Station::PulseScale(float t) {
    // fmod(t, 2) without the library call: t/2 and the whole part are exact in binary, so is
    // t less twice it (the remainder is representable), and an infinite t gives NaN as fmod does.
    const float m = t < 2.0f ? t : t - 2.0f * std::trunc(t * 0.5f);
    return 1.0f + 0.2f * (1.0f - std::fabs(m - 1.0f));
}

void Station::SetPulseScale(float t) {
    const float s = PulseScale(t);
    gameObject().localScale = {s, s, s};
}

void Station::StartPulse() {
    // A new pulse's first step, at once. Pulses started in one frame are alike, so one stands for all.
    const float t = 0.0f + engine::Time::deltaTime * 10.0f;
    const long long frame = engine::Time::frameCount;
    if (IsRunning(pulseRoutine_)) {
        if (hasFresh_ && freshFrame_ < frame) {  // an earlier frame's pulse: the loop resumes it this frame
            hasNewest_ = true;
            newestT_ = freshT_;
        }
        hasFresh_ = true;
        freshT_ = t;
        freshFrame_ = frame;
        SetPulseScale(t);
        return;
    }
    hasNewest_ = false;
    hasFresh_ = true;
    freshT_ = t;
    freshFrame_ = frame;
    pulseRoutine_ = StartRoutine(ScalePoint());
    if (!pulseRoutine_) hasFresh_ = false;  // not running (a disabled station): no pulse at all
}

engine::Routine Station::ScalePoint() {
    SetPulseScale(freshT_);
    co_await engine::NextFrame{};
    for (;;) {
        // What the pulses started earlier do this frame; the last of them to write is the newest.
        if (hasFresh_ && freshFrame_ < engine::Time::frameCount) {
            hasNewest_ = true;
            newestT_ = freshT_;
            hasFresh_ = false;
        }
        if (hasNewest_) {
            if (newestT_ < 2.0f) {
                newestT_ += engine::Time::deltaTime * 10.0f;
                SetPulseScale(newestT_);
            } else {
                hasNewest_ = false;  // it ended, and every older one with it
            }
        }
        if (!hasNewest_ && !hasFresh_) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace quill
