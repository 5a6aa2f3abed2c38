/** @file toucheble.h Toucheble: an object on the map that does something when a tap lands on it. */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace quill {

/**
 * The touch handler runs OnTouch once for each of the object's trigger areas under the finger.
 * Actions hold handles, so one bound to a destroyed component does nothing:
 *   toucheble.AddAction(&trail, [](Trail& t) { t.AddTapSpeed(true); });
 */
class Toucheble : public engine::Component {
  public:
    Toucheble() { SkipFrameCalls(); }

    engine::Event OnTouchAction;
    /**
     * Takes a press even where a line's indicator lies under the finger. Catching the golden train
     * is worth more than opening a line's page, and it never comes back the same lap.
     */
    bool overIndicators = false;

    template <class T, class F>
    void AddAction(T* owner, F call) {
        engine::Handle<T> h(owner, owner->Life());
        OnTouchAction.Add(owner, nullptr, owner->Life(), [h, call] {
            if (T* target = h.Get()) call(*target);
        });
    }

    void OnTouch() { OnTouchAction.Invoke(); }
};

}  // namespace quill
