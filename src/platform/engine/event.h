/** @file event.h A list of listeners without arguments, each tied to the life of its owner. */
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/handle.h"

namespace quill::engine {

/**
 * Listeners are identified by their owner and a method key, so the same pair can be removed
 * again. A listener whose owner has been destroyed is skipped and dropped.
 *
 * Raised every frame something was paid, so a call copies nothing: listeners live in a deque
 * (adding one never moves the others), and removals made while it runs wait until it is done.
 */
class Event {
  public:
    using MethodKey = const void*;

    void Add(const void* owner, MethodKey method, std::shared_ptr<const LifeToken> life,
             std::function<void()> call) {
        listeners_.push_back({owner, method, std::move(life), std::move(call), false});
    }
    /** Removes one registration of this owner and method (the newest), if any. */
    void Remove(const void* owner, MethodKey method) {
        for (size_t i = listeners_.size(); i-- > 0;) {
            Listener& l = listeners_[i];
            if (l.removed || l.owner != owner || l.method != method) continue;
            l.removed = true;
            if (invoking_ == 0) Compact();
            return;
        }
    }
    void Clear() {
        for (Listener& l : listeners_) l.removed = true;
        if (invoking_ == 0) Compact();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const Listener& l) { return !l.removed; }));
    }

    /**
     * Calls every listener registered when the call began, as a snapshot would: one added
     * meanwhile waits for the next call, one removed meanwhile is still called this once.
     */
    void Invoke() {
        const size_t count = listeners_.size();
        if (count == 0) return;
        ++invoking_;
        for (size_t i = 0; i < count; ++i) {
            Listener& l = listeners_[i];
            if (l.life && !l.life->alive) {
                l.removed = true;
                continue;
            }
            l.call();
        }
        if (--invoking_ == 0) Compact();
    }

  private:
    struct Listener {
        const void* owner;
        MethodKey method;
        std::shared_ptr<const LifeToken> life;
        std::function<void()> call;
        bool removed;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.removed || (l.life && !l.life->alive); });
    }
    std::deque<Listener> listeners_;
    int invoking_ = 0;
};

}  // namespace quill::engine

namespace quill::engine {

/** A key that names one method, for removing exactly the listener that was added. */
template <auto Method>
const void* MethodKeyOf() {
    static const char key = 0;
    return &key;
}

/** Adds owner->Method() to the event; it stops being called once the owner is destroyed. */
template <auto Method, class T>
void Listen(Event& event, T* owner) {
    Handle<T> h(owner, owner->Life());
    event.Add(owner, MethodKeyOf<Method>(), owner->Life(), [h] {
        if (T* target = h.Get()) (target->*Method)();
    });
}

template <auto Method, class T>
void Unlisten(Event& event, T* owner) {
    event.Remove(owner, MethodKeyOf<Method>());
}

}  // namespace quill::engine
