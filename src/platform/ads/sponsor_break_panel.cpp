/** @file sponsor_break_panel.cpp The sponsor break: its layout, countdown, little animation and single
 * ending. */
#include "platform/ads/sponsor_break_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"

namespace quill::ads {

namespace {

// Terms of the localized texts: the break speaks the player's language like the rest of the game.
constexpr std::string_view kTitleTerm = "SponsorBreakTitle";
constexpr std::string_view kCountdownTerm = "SponsorBreakCountdown";
/** The short messages about the game, shown in turn. */
constexpr std::array<std::string_view, 4> kMessageTerms{
    "SponsorBreakTip1",
    "SponsorBreakTip2",
    "SponsorBreakTip3",
    "SponsorBreakTip4",
};
/** Seconds each message stays, fading in and out at its ends. */
constexpr float kMessageSeconds = 1.6f;
// Both fades fall inside the 1.6 s, leaving each message at full strength for 1.0 s.
constexpr float kFadeSeconds = 0.3f;

ui::Text& AddLabel(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                   engine::Vec2 size, float fontSize, engine::Color color, bool bold) {
    auto& o = parent.CreateChild(name);
    auto& text = o.AddComponent<ui::Text>();
    text.Place(anchor, position, size);
    text.fontSize = fontSize;
    text.color = color;
    text.bold = bold;
    return text;
}

// The label goes on the text's own object, and is returned so that Refresh can later change its
// term or parameters.
l10n::LocalizedText& Bind(ui::Text& text, std::string_view term, l10n::Params params = {}) {
    auto& label = text.gameObject().AddComponent<l10n::LocalizedText>();
    label.SetTerm(std::string(term), std::move(params));
    return label;
}

// Rounds up, then holds at 1: 4.2 gives 5, 0.3 gives 1, and 0 still gives 1, so the countdown
// never reads zero.
l10n::Params CountdownParams(float secondsLeft) {
    const int whole = std::max(1, static_cast<int>(std::ceil(secondsLeft)));
    return {{"seconds", std::to_string(whole)}};
}

}  // namespace

std::string SponsorBreakPanel::CountdownText(float secondsLeft) {
    return l10n::Translate(kCountdownTerm, CountdownParams(secondsLeft));
}

// Assembles the whole tree under an inactive root and activates it last. The caller sets onEnd and
// onClick on the returned panel; the scene holds the objects, and the panel keeps only handles to
// the parts it updates.
SponsorBreakPanel& SponsorBreakPanel::Build(engine::Scene& scene, float duration) {
    auto& root = scene.CreateObject("SponsorBreak");
    // Built hidden, so every component wakes with its references set.
    root.SetActive(false);
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& panel = root.AddComponent<SponsorBreakPanel>();
    panel.duration = duration;

    // The dim layer catches every tap, so nothing under the break can be pressed.
    auto& dimObject = root.CreateChild("Dim");
    auto& dim = dimObject.AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = {12, 16, 28, 225};

    auto& cardObject = root.CreateChild("Card");
    auto& card = cardObject.AddComponent<ui::Image>();
    card.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 540.0f});
    card.color = {250, 250, 252, 255};
    card.cornerRadius = 28.0f;
    card.shadowOffset = 6.0f;
    auto& cardButton = cardObject.AddComponent<ui::Button>();
    cardButton.pressedColor = {235, 235, 240, 255};
    // A tap counts only while the break runs and a handler is set; it does not end the break or
    // stop the countdown.
    cardButton.AddListener(&panel, [](SponsorBreakPanel& p) {
        if (!p.finished_ && p.onClick) p.onClick();
    });
    panel.cardButton = &cardButton;

    panel.titleText = &AddLabel(cardObject, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {380.0f, 60.0f}, 38.0f,
                                {33, 41, 58, 255}, true);
    Bind(*panel.titleText.Get(), kTitleTerm);

    auto& message = AddLabel(cardObject, "Message", {0.5f, 0.5f}, {0.0f, 30.0f}, {380.0f, 160.0f}, 28.0f,
                             {60, 66, 80, 255}, false);
    panel.messageLabel = &Bind(message, kMessageTerms[0]);
    panel.messageText = &message;

    auto& trackObject = cardObject.CreateChild("Track");
    auto& track = trackObject.AddComponent<ui::Image>();
    track.Place({0.5f, 0.0f}, {0.0f, 130.0f}, {360.0f, 14.0f});
    track.color = {220, 224, 232, 255};
    track.cornerRadius = 7.0f;
    track.raycastTarget = false;
    auto& barObject = trackObject.CreateChild("Bar");
    // The bar covers the whole track and shows progress through fillAmount alone, so its size
    // never has to be recomputed.
    auto& bar = barObject.AddComponent<ui::Image>();
    bar.Stretch();
    bar.color = {46, 160, 90, 255};
    bar.cornerRadius = 7.0f;
    bar.fillAmount = 0.0f;
    bar.raycastTarget = false;
    panel.progressBar = &bar;

    panel.countdownText = &AddLabel(cardObject, "Countdown", {0.5f, 0.0f}, {0.0f, 75.0f}, {360.0f, 44.0f},
                                    26.0f, {33, 41, 58, 255}, true);
    // Seeded with the full duration, so the label has a valid number before the first Refresh.
    panel.countdownLabel = &Bind(*panel.countdownText.Get(), kCountdownTerm, CountdownParams(duration));

    auto& closeObject = cardObject.CreateChild("Close");
    auto& closeImage = closeObject.AddComponent<ui::Image>();
    closeImage.Place({1.0f, 1.0f}, {-14.0f, -14.0f}, {56.0f, 56.0f});
    // With anchor and pivot both at the top right, the button's own corner sits 14 units in from
    // the card's. The radius of 28 is half its size, making it round.
    closeImage.pivot = {1.0f, 1.0f};
    closeImage.color = {33, 41, 58, 255};
    closeImage.cornerRadius = 28.0f;
    auto& close = closeObject.AddComponent<ui::Button>();
    close.AddListener(&panel, [](SponsorBreakPanel& p) { p.Close(); });
    panel.closeButton = &close;
    auto& cross = AddLabel(closeObject, "Cross", {0.5f, 0.5f}, {0.0f, 2.0f}, {56.0f, 56.0f}, 34.0f,
                           {255, 255, 255, 255}, true);
    cross.text = "\u00d7";

    root.SetActive(true);
    return panel;
}

void SponsorBreakPanel::Close() { Finish(End::Closed, true); }

void SponsorBreakPanel::Update() {
    if (finished_) return;
    elapsed_ += engine::Time::unscaledDeltaTime;
    // Checked before Refresh, so the frame that reaches the end finishes as Watched without
    // drawing again. A duration of 0 ends on the first Update.
    if (elapsed_ >= duration) {
        Finish(End::Watched, true);
        return;
    }
    Refresh();
}

// Derives everything from elapsed_ and duration, so Start can call it before any time has passed.
// Each handle is checked, and a part that is gone is skipped.
void SponsorBreakPanel::Refresh() {
    const float left = std::max(0.0f, duration - elapsed_);
    if (l10n::LocalizedText* t = countdownLabel.Get()) t->SetParams(CountdownParams(left));
    if (ui::Image* bar = progressBar.Get()) bar->fillAmount = duration > 0.0f ? elapsed_ / duration : 1.0f;
    if (ui::Text* t = messageText.Get()) {
        // Messages cycle by elapsed time. At 3.3 s, 3.3 / 1.6 gives index 2, the third message,
        // 0.1 s into its turn, so the fade is 0.1 / 0.3, about 0.33. The term changes where the
        // fade is near zero, which hides the swap.
        const auto index = static_cast<size_t>(elapsed_ / kMessageSeconds) % kMessageTerms.size();
        const float into = std::fmod(elapsed_, kMessageSeconds);
        const float fade = std::min({1.0f, into / kFadeSeconds, (kMessageSeconds - into) / kFadeSeconds});
        if (l10n::LocalizedText* label = messageLabel.Get())
            label->SetTerm(std::string(kMessageTerms[index]));
        t->alpha = std::clamp(fade, 0.0f, 1.0f);
        // The scale swings between 0.97 and 1.03, about once every 1.6 s.
        const float pulse = 1.0f + 0.03f * std::sin(elapsed_ * 4.0f);
        t->gameObject().localScale = {pulse, pulse, 1.0f};
    }
}

// The one way a break ends, whether by countdown, close button or teardown. finished_ is set
// before anything else, so a call that comes back in through Destroy or the handler returns at
// once and onEnd runs a single time.
void SponsorBreakPanel::Finish(End end, bool removeSelf) {
    if (finished_) return;
    finished_ = true;
    if (ui::Button* b = closeButton.Get()) b->SetInteractable(false);
    // Taken out first: the handler may drop the panel, and a second ending must find nothing.
    auto handler = std::move(onEnd);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onEnd = nullptr;
    onClick = nullptr;
    // Skipped when called from OnDestroy, where the object is already being torn down.
    if (removeSelf) engine::Engine::Get().Destroy(gameObject());
    // Runs last and uses only locals, so it does not depend on the panel still existing.
    if (handler) handler(end);
}

void SponsorBreakPanel::OnDestroy() {
    // Torn down while still counting (the game quits): the viewer did not get to the end.
    Finish(End::Closed, false);
}

}  // namespace quill::ads
