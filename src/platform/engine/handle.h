/** @file handle.h Weak handles that know when the object they point to has been destroyed. */
#pragma once

#include <memory>

namespace quill::engine {

/** Shared by an object and every handle to it; cleared when the object is destroyed. */
struct LifeToken {
    bool alive = true;
};

/**
 * Points at an object without owning it. Get() returns null once the object is gone, so a
 * callback, listener or static instance that outlives its target does nothing instead of
 * touching freed memory.
 */
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* object, std::shared_ptr<const LifeToken> token) : object_(object), token_(std::move(token)) {}
    /** Any engine object with a Life() token converts to a handle. */
    template <class U>
    Handle(U* object)  // NOLINT: implicit on purpose, `instance = this` reads naturally
        : object_(object), token_(object ? object->Life() : nullptr) {}

    T* Get() const { return token_ && token_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /** True when this handle points at exactly that object, dead or alive. */
    bool Is(const void* object) const { return object_ == object; }
    void Reset() {
        object_ = nullptr;
        token_.reset();
    }

  private:
    T* object_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace quill::engine
