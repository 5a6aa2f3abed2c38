/** @file station.cpp Stations: the payment on each departure, the pop-ups and the pulse. */
#include "lines/station.h"

#include <algorithm>
#include <cmath>

#include "economy/costs_data.h"
#include "economy/ui_manager.h"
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

bool Station::PaysFor(const engine::TriggerArea& other) const {
    return trail && other.gameObject().tag == TrainTag(trail->TrailInd);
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
    if (gameObject().activeInHierarchy()) StartRoutine(ScalePoint());
    if (wallet) {
        const int64_t maxChunk = income.value > 0 ? INT32_MAX / income.value : 1;
        for (int64_t left = times; left > 0;) {
            const int64_t chunk = std::min(left, std::max<int64_t>(1, maxChunk));
            const int32_t value = static_cast<int32_t>(income.value * chunk);
            wallet->AddCoinFunc(value, income.rank, false);
            wallet->AddXp(value, income.rank);
            left -= chunk;
        }
    }
    payments += times;
    const std::string text = CostsData::MoneyToStringNoDot(income);
    for (auto* label : MoneyTexts)
        if (label) label->text = text;
    if (!MoneyAnimations.empty()) {
        if (CurAnim < 0 || CurAnim >= static_cast<int32_t>(MoneyAnimations.size())) CurAnim = 0;
        if (auto* anim = MoneyAnimations[static_cast<size_t>(CurAnim)]) anim->Play();
        CurAnim = CurAnim + 1 >= static_cast<int32_t>(MoneyAnimations.size()) ? 0 : CurAnim + 1;
    }
}

engine::Routine Station::ScalePoint() {
    float t = 0.0f;
    do {
        t += engine::Time::deltaTime * 10.0f;
        const float m = t < 2.0f ? t : std::fmod(t, 2.0f);  // the same value, without the call in play
        const float s = 1.0f + 0.2f * (1.0f - std::fabs(m - 1.0f));
        gameObject().localScale = {s, s, s};
        co_await engine::NextFrame{};
    } while (t < 2.0f);
}

}  // namespace quill
