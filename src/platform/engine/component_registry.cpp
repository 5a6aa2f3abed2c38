/** @file component_registry.cpp The frame loop's list of components. */
#include "platform/engine/component_registry.h"

#include "platform/engine/component.h"

namespace quill::engine {

// Keeps the visited components in one vector and each one's index in the component itself, so
// Remove can blank a slot without searching. Compact later closes the gaps and renumbers the
// survivors.
void ComponentRegistry::Add(Component& c) {
    if (!c.frameCalls_) return;
    c.registrySlot_ = static_cast<int>(slots_.size());
    slots_.push_back(&c);
}

void ComponentRegistry::Remove(Component& c) {
    // Clear leaves old indices in the components, so the slot must be in range and still hold this
    // one.
    if (c.registrySlot_ >= 0 && static_cast<size_t>(c.registrySlot_) < slots_.size() &&
        slots_[c.registrySlot_] == &c) {
        slots_[c.registrySlot_] = nullptr;
        ++holes_;
    }
    c.registrySlot_ = -1;
}

void ComponentRegistry::Compact() {
    if (holes_ == 0) return;
    std::erase(slots_, nullptr);
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i]->registrySlot_ = static_cast<int>(i);
    holes_ = 0;
}

void ComponentRegistry::Clear() {
    slots_.clear();
    holes_ = 0;
}

}  // namespace quill::engine
