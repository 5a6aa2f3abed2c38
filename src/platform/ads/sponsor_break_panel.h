/** @file sponsor_break_panel.h The full-screen sponsor break that stands in for a rewarded video on the
 * desktop. */
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene.h"
#include "platform/l10n/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill::ads {

/**
 * A dimmed screen with a card: the title, a short message about the game that changes every
 * moment, a bar and a countdown "Reward in 5", and a close button, all in the player's language. It counts
 * unscaled time, because the game itself is paused while it shows. It ends exactly once: watched when the
 * countdown runs out, closed when the close button is pressed first or the panel is destroyed
 * (the game quitting); then it removes itself.
 */
class SponsorBreakPanel : public engine::Component {
  public:
    enum class End { Watched, Closed };

    float duration = 5.0f;
    std::function<void(End)> onEnd;
    /** The viewer tapped the card (a click on the "video"). */
    std::function<void()> onClick;

    engine::Handle<ui::Text> titleText;
    engine::Handle<ui::Text> messageText;
    engine::Handle<ui::Text> countdownText;
    engine::Handle<ui::Image> progressBar;
    engine::Handle<ui::Button> closeButton;
    engine::Handle<ui::Button> cardButton;
    /** The terms behind the message and the countdown (the title's never changes). */
    engine::Handle<l10n::LocalizedText> messageLabel;
    engine::Handle<l10n::LocalizedText> countdownLabel;

    /** Builds the panel on its own top-most canvas as a root of `scene`, shown at once. */
    static SponsorBreakPanel& Build(engine::Scene& scene, float duration);
    /**
     * "Reward in 5" (in the player's language) for 4.2 seconds left: whole seconds, rounded up,
     * never below 1 while counting.
     */
    static std::string CountdownText(float secondsLeft);
    static constexpr int kSortingOrder = 30000;

    float elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }
    /** The close button: ends the break without a reward. */
    void Close();

    void Start() override { Refresh(); }
    void Update() override;
    void OnDestroy() override;

  private:
    void Finish(End end, bool removeSelf);
    void Refresh();

    float elapsed_ = 0.0f;
    bool finished_ = false;
};

}  // namespace quill::ads
