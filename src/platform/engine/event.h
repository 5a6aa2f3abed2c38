/** @file event.h A list of listeners without arguments, each tied to the life of its owner. */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/handle.h"

namespace quill::engine {

/**
 * Listeners are identified by their owner and a method key, so the same pair can be removed
 * again. A listener whose owner has been destroyed is skipped and dropped.
 */
class Event {
  public:
    using MethodKey = const void*;

    void Add(const void* owner, MethodKey method, std::shared_ptr<const LifeToken> life,
             std::function<void()> call) {
        listeners_.push_back({owner, method, std::move(life), std::move(call)});
    }
    /** Removes one registration of this owner and method (the newest), if any. */
    void Remove(const void* owner, MethodKey method) {
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (it->owner == owner && it->method == method) {
                listeners_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    /** Calls every listener registered when the call began; changes made meanwhile apply next time. */
    void Invoke() {
        if (listeners_.empty()) return;
        const auto snapshot = listeners_;
        bool sawDead = false;
        for (const auto& l : snapshot) {
            if (l.life && !l.life->alive) {
                sawDead = true;
                continue;
            }
            l.call();
        }
        if (sawDead) std::erase_if(listeners_, [](const Listener& l) { return l.life && !l.life->alive; });
    }

  private:
    struct Listener {
        const void* owner;
        MethodKey method;
        std::shared_ptr<const LifeToken> life;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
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
