/** @file line_info_canvas.cpp The line window: purchases and the three prestiges. */
#include "lines/line_info_canvas.h"

#include <string>

#include "core/analytics_events.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/button_setup.h"
#include "economy/costs_data.h"
#include "economy/formula_math.h"
#include "economy/ui_manager.h"
#include "lines/buildings.h"
#include "lines/trail.h"
#include "platform/engine/event.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill {
namespace {

// An unbound widget is skipped, so a page may leave out parts without breaking its refresh.
void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Switches the whole object that carries the widget, children included, not just the component.
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// With no picture to give, as when MedalOf returns null, the image keeps the art it had.
void SetArt(ui::Image* image, const std::string* art) {
    if (image && art) image->art = *art;
}

std::string CountText(int32_t count) {
    return std::to_string(count) + "/" + std::to_string(LineInfoCanvas::kMaxCount);
}

}  // namespace

// --- Stored state ------------------------------------------------------------------------------

int32_t LineInfoCanvas::TrainsOf(int32_t trailInd) {
    // The index counts within the current city, so the same number reads another line once
    // run.worldInd changes.
    return save::LineAt(run.worldInd, trailInd).TrainsCount;
}

int32_t LineInfoCanvas::StationsOf(int32_t trailInd) {
    return save::LineAt(run.worldInd, trailInd).StationsCount;
}

int32_t LineInfoCanvas::PrestigeOf(int32_t trailInd) { return save::LineAt(run.worldInd, trailInd).Prestige; }

// --- Lifecycle ---------------------------------------------------------------------------------

void LineInfoCanvas::Start() {
    if (UiManager* wallet = UiManager::instance.Get()) {
        engine::Listen<&LineInfoCanvas::OnCoinsUpdate>(wallet->AddCoinAction, this);
        // Remembered so that OnDestroy detaches from the very wallet listened to here, even if
        // UiManager::instance points elsewhere by then.
        listeningTo_ = wallet;
    }
}

void LineInfoCanvas::OnDestroy() {
    if (UiManager* wallet = listeningTo_.Get())
        engine::Unlisten<&LineInfoCanvas::OnCoinsUpdate>(wallet->AddCoinAction, this);
    listeningTo_.Reset();
}

// --- The window --------------------------------------------------------------------------------

bool LineInfoCanvas::IsShown() const {
    // Without a separate Window object, this component's own object is what opens and closes;
    // ShowWindow and CloseCanvas fall back the same way.
    const engine::GameObject* w = Window ? Window : &gameObject();
    return w->activeInHierarchy();
}

void LineInfoCanvas::ShowWindow(int32_t windowInd) {
    // Checked before the sound and the tutorial step, so a bad index has no effect at all.
    if (!Valid(windowInd)) return;
    hub::PlaySound(SoundCue::ClickSound);
    hub::TutorialNextState(1);
    Show(Window ? Window : &gameObject(), true);
    // Every page is hidden first, which leaves at most one visible whichever page was open before.
    // An index beyond the bound pages opens the window with none of them.
    for (engine::GameObject* page : Windows) Show(page, false);
    if (static_cast<size_t>(windowInd) < Windows.size()) Show(Windows[static_cast<size_t>(windowInd)], true);
    UpdateLineUpgradeWindow(windowInd);
    // Coin events refresh the page named here, so it has to follow each page change.
    CurWindow = windowInd;
}

void LineInfoCanvas::CloseCanvas() {
    hub::PlaySound(SoundCue::ClickSound);
    Show(Window ? Window : &gameObject(), false);
    hub::RequestIntersectional();
}

void LineInfoCanvas::OnCoinsUpdate() {
    // A closed window can skip the work because ShowWindow refreshes the page on opening.
    if (IsShown()) UpdateLineUpgradeWindow(CurWindow);
}

const std::string* LineInfoCanvas::MedalOf(int32_t level) const {
    // Level 0 has no medal. The empty check also keeps the size() - 1 below from wrapping around.
    if (Medals.empty() || level < 1) return nullptr;
    // A level past the pictures (only a damaged save holds one) keeps the last medal.
    const size_t i = static_cast<size_t>(level - 1);
    // With three pictures, level 2 takes index 1, while level 5 asks for index 4 and gets index 2.
    return &Medals[i < Medals.size() ? i : Medals.size() - 1];
}

// Rebuilds the page from the saved counts and level alone, so it can be called at any time and
// repeatedly. The medals come first, then the purchase controls, then the full-line case, which
// overrides the containers chosen just before it.
void LineInfoCanvas::UpdateLineUpgradeWindow(int32_t ind) {
    if (!Valid(ind)) return;
    LineUpgradeWindow& page = lineUpgradeWindow[static_cast<size_t>(ind)];
    const int32_t trains = TrainsOf(ind);
    const int32_t stations = StationsOf(ind);
    const int32_t prestige = PrestigeOf(ind);

    // Before the first prestige there is no medal to show, so the progress widget made for that
    // case replaces the pair of medals.
    if (prestige <= 0) {
        Show(page.CurPrestige, false);
        Show(page.FirstPrestigeProgress, true);
        Show(page.PrestigeProgress, false);
    } else if (prestige <= kLastPrestigeOffer) {
        Show(page.CurPrestige, true);
        SetArt(page.CurPrestige, MedalOf(prestige));
        Show(page.FirstPrestigeProgress, false);
        Show(page.PrestigeProgress, true);
        SetArt(page.PrestigeProgressImg1, MedalOf(prestige));
        // The offer limit keeps this one level ahead at most: a line at level 12 shows medals 12
        // and 13.
        SetArt(page.PrestigeProgressImg2, MedalOf(prestige + 1));
    } else {
        // The last level: the progress shows what it showed before.
        Show(page.CurPrestige, true);
        SetArt(page.CurPrestige, MedalOf(prestige));
    }

    // A full line passes this test too. At 5/5 the counts are written and both buttons hidden
    // here, and the block for full lines then picks the container.
    if (trains <= kMaxCount || stations <= kMaxCount) {
        Show(page.StandartUpgContainer, true);
        Show(page.PrestigeUpgContainer, false);
        if (trains >= kMaxCount) {
            Show(page.MetrosUpgradeBut, false);
        } else {
            Show(page.MetrosUpgradeBut, true);
            if (page.MetrosUpgradeBut) page.MetrosUpgradeBut->UpdatePrice(CostsData::MetrosUpgPrice(ind));
        }
        if (page.MetrosCount) page.MetrosCount->text = CountText(trains);
        if (stations >= kMaxCount) {
            Show(page.StationsUpgradeBut, false);
        } else {
            Show(page.StationsUpgradeBut, true);
            if (page.StationsUpgradeBut)
                page.StationsUpgradeBut->UpdatePrice(CostsData::StationUpgPrice(ind));
        }
        if (page.StationsCount) page.StationsCount->text = CountText(stations);
    }

    // Has to run after the block above, which has just shown the standard container. While a
    // prestige is on offer the two containers swap; at the last level the standard one returns
    // with its full counts and no buttons.
    if (trains >= kMaxCount && stations >= kMaxCount) {
        Show(page.StandartUpgContainer, false);
        Show(page.PrestigeUpgContainer, false);
        Show(page.SubPrestigeUpg, false);
        if (prestige <= kLastPrestigeOffer) {
            Show(page.PrestigeUpgContainer, true);
            Show(page.SubPrestigeUpg, true);
        } else {
            Show(page.StandartUpgContainer, true);
        }
    }

    // Under the counts: what fills the line for a prestige, or, at the last level, that it is done.
    const bool done = trains >= kMaxCount && stations >= kMaxCount && prestige > kLastPrestigeOffer;
    Show(page.PrestigeHint, !done);
    Show(page.LastPrestigeHint, done);

    if (page.PrestigeUpgBut) page.PrestigeUpgBut->UpdatePrice(CostsData::PrestigeUpgPrice(ind));
}

// --- Trains and stations -----------------------------------------------------------------------

bool LineInfoCanvas::CanAddMetro(int32_t trailInd) const {
    // The index is checked before it reaches the array. Buy relies on the trail and wallet checks
    // here, since it uses both without testing them again.
    return Valid(trailInd) && trails[static_cast<size_t>(trailInd)] && UiManager::instance &&
           TrainsOf(trailInd) < kMaxCount && !UiManager::IsMoreThenMoney(CostsData::MetrosUpgPrice(trailInd));
}

bool LineInfoCanvas::CanAddStation(int32_t trailInd) const {
    return Valid(trailInd) && trails[static_cast<size_t>(trailInd)] && UiManager::instance &&
           StationsOf(trailInd) < kMaxCount &&
           !UiManager::IsMoreThenMoney(CostsData::StationUpgPrice(trailInd));
}

void LineInfoCanvas::AddMetro(int32_t trailInd) { Buy(trailInd, Kind::Train); }

void LineInfoCanvas::AddStation(int32_t trailInd) { Buy(trailInd, Kind::Station); }

// Shared path of both purchases: check, mission and building points, payment, growth of the line,
// then the refresh. A refused press returns before any of those, so it costs nothing and earns
// nothing.
void LineInfoCanvas::Buy(int32_t trailInd, Kind kind) {
    if (kind == Kind::Train ? !CanAddMetro(trailInd) : !CanAddStation(trailInd)) {
        ++refusedPresses;
        // The page may be stale (a payment elsewhere this frame): show the truth at once.
        if (Valid(trailInd)) UpdateLineUpgradeWindow(trailInd);
        return;
    }
    hub::PlaySound(SoundCue::UnlockSound);
    hub::AddMissionPoint(MissionType::Upgrade, 1.0f);
    if (Buildings* b = Buildings::instance.Get()) b->AddBuildingPoint();

    // Read before the line grows and kept, because the HUD event at the end reports the same
    // amount that was paid.
    const MoneyValue price =
        kind == Kind::Train ? CostsData::MetrosUpgPrice(trailInd) : CostsData::StationUpgPrice(trailInd);
    UiManager::instance->RemoveCoinFunc(price.value, price.rank);

    Trail& line = *trails[static_cast<size_t>(trailInd)];
    if (kind == Kind::Train)
        line.AddMetro();
    else
        line.AddStation();

    // Refreshing now, not at the next coin event, is what disables the buttons before a second
    // press in the same frame can reach them.
    UpdateLineUpgradeWindow(trailInd);

    // Reads the stored counts, so it must follow the trail's own update. From 4 trains and 5
    // stations, buying a train makes the line full: the mission point is given and the window
    // closes.
    if (TrainsOf(trailInd) >= kMaxCount && StationsOf(trailInd) >= kMaxCount) {
        hub::AddMissionPoint(MissionType::FullLineUpgrade, 1.0f);
        CloseCanvas();
    }
    hub::HudInfinityLevelEvent(price);
}

// --- Prestige ----------------------------------------------------------------------------------

bool LineInfoCanvas::PrestigeOffered(int32_t trailInd) const {
    // The limit is inclusive: a line at level 12 still qualifies and rises to 13, where the offer
    // ends.
    return Valid(trailInd) && TrainsOf(trailInd) >= kMaxCount && StationsOf(trailInd) >= kMaxCount &&
           PrestigeOf(trailInd) <= kLastPrestigeOffer;
}

bool LineInfoCanvas::CanPrestigeWithGems(int32_t trailInd) const {
    // A gem count equal to the price is enough, and a price of zero passes with no gems.
    return PrestigeOffered(trailInd) && UiManager::instance &&
           save::Game().player.Gems >= CostsData::PrestigeUpgPrice(trailInd);
}

void LineInfoCanvas::PrestigePoints() {
    if (Buildings* b = Buildings::instance.Get()) b->AddBuildingPoint();
    hub::AddMissionPoint(MissionType::Prestige, 1.0f);
}

// The caller must have checked the index, as trails is indexed with it directly.
void LineInfoCanvas::ApplyPrestige(int32_t trailInd) {
    save::Line* saved = save::EditLine(run.worldInd, trailInd);
    if (!saved) return;
    ++saved->Prestige;

    // Added, not multiplied: five prestiges, on whichever lines, raise the profit by 0.10 in
    // total.
    save::Game().player.OverallProfit += 0.02f;
    hub::HudUpdateOverallProfit();

    Trail* line = trails[static_cast<size_t>(trailInd)];
    if (line) line->UpdatePrestige();

    // The line restarts with one train and one station, not none. Both are stored before the page
    // and the trail refresh; otherwise the page would still read a full line and offer another
    // prestige.
    saved->TrainsCount = 1;
    saved->StationsCount = 1;

    UpdateLineUpgradeWindow(trailInd);
    if (line) {
        line->UpdateStationsCount();
        line->UpdateTrainsCount();
    }
}

void LineInfoCanvas::PrestigeUpgradeFunc(int32_t trailInd) {
    if (!CanPrestigeWithGems(trailInd)) {
        ++refusedPresses;
        if (Valid(trailInd)) UpdateLineUpgradeWindow(trailInd);
        return;
    }
    hub::PlaySound(SoundCue::ClickSound);
    PrestigePoints();
    hub::AddMissionPoint(MissionType::Upgrade, 1.0f);

    // Priced before the level rises: the first gem prestige of the game is free.
    const int32_t price = CostsData::PrestigeUpgPrice(trailInd);
    // The wallet is known to exist here, because CanPrestigeWithGems refuses without one.
    UiManager::instance->RemoveGemsFunc(price);

    ApplyPrestige(trailInd);
    // Set on the gem path; a prestige paid by video does not pass through here and leaves the flag
    // as it was.
    save::Game().player.FirstPrestige = 1;
    // Read after the level has risen, so a line's first prestige is reported as 1.
    AnalyticsEvents::ReportPrestigeUnlocked(PrestigeOf(trailInd));
    CloseCanvas();
}

void LineInfoCanvas::PrestigeUpgradeRV(int32_t trailInd) {
    hub::PlaySound(SoundCue::ClickSound);
    // The reward callback takes no argument, so the line is kept here until the video pays out.
    prestigeRvUpgTrailInd = trailInd;
    hub::ShowRewardedAd(BoundReward(this, &LineInfoCanvas::PrestigeUpgradeRvReward),
                        AnalyticsEvents::RvPrestigeLine);
}

void LineInfoCanvas::PrestigeUpgradeRvReward() { ResetPrestige(prestigeRvUpgTrailInd); }

void LineInfoCanvas::ResetPrestige(int32_t trailInd) {
    // Thirteen levels are the most a line can take, however the prestige was reached.
    if (!Valid(trailInd) || PrestigeOf(trailInd) > kLastPrestigeOffer) {
        ++refusedPresses;
        return;
    }
    // Unlike the gem path, this charges nothing and adds no Upgrade mission point.
    PrestigePoints();
    ApplyPrestige(trailInd);
    CloseCanvas();
}

}  // namespace quill
