/** @file component_registry.h ComponentRegistry: the components the frame loop visits, in order. */
#pragma once

#include <cstddef>
#include <vector>

namespace quill::engine {

class Component;

/**
 * The active and enabled components that take frame calls, in the order they were enabled.
 * A component removed during a frame leaves a null slot, so the loops over it keep their place;
 * the holes are closed between frames (Compact). Each component knows its own slot, which makes
 * removal constant time.
 */
class ComponentRegistry {
  public:
    /** Adds it at the end, if it takes frame calls. */
    void Add(Component& c);
    void Remove(Component& c);
    /** Closes the null slots left by removals; between frames only. */
    void Compact();
    void Clear();

    /** Slots, nulls included: loops read size() again to include or skip what joined meanwhile. */
    size_t size() const { return slots_.size(); }
    Component* operator[](size_t i) const { return slots_[i]; }
    size_t activeCount() const { return slots_.size() - holes_; }

  private:
    std::vector<Component*> slots_;
    size_t holes_ = 0;
};

}  // namespace quill::engine
