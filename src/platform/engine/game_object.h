/** @file game_object.h GameObject: a named, tagged node of a scene with a transform, children and components.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace quill::engine {

class Scene;

class GameObject {
  public:
    explicit GameObject(std::string name, Scene* scene = nullptr);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;
    Vec3 localPosition;
    /** Rotation about the z axis (out of the map) in degrees. */
    float localRotation = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    GameObject& CreateChild(std::string childName);
    /** The first descendant with that name, or null. */
    GameObject* Find(std::string_view childName);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeSelf_ && (!parent_ || parent_->activeInHierarchy()); }
    void SetActive(bool active);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    /** Product of the scales up the tree (per axis; rotations are ignored for it). */
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        ref.hearsExits_ = HearsTriggerExits<T>();
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /** The components that handle trigger exits, in the order of components(). */
    const std::vector<Component*>& exitReceivers() const { return exitReceivers_; }

    /**
     * Whether T overrides OnTriggerExit or OnTriggerExitRepeated: name look-up in T finds
     * Component's own handler only when no class from T up to Component declares one (an
     * overload set or anything unusual counts as overriding, so it still hears every exit).
     */
    template <class T>
    static constexpr bool HearsTriggerExits() {
        constexpr bool exitIsBase = requires {
            requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(TriggerArea&)>;
        };
        constexpr bool repeatedIsBase = requires {
            requires std::is_same_v<decltype(&T::OnTriggerExitRepeated),
                                    void (Component::*)(TriggerArea&, int64_t)>;
        };
        return !(exitIsBase && repeatedIsBase);
    }

    std::shared_ptr<const LifeToken> Life() const { return life_; }
    bool destroyed() const { return !life_->alive; }

  private:
    friend class Engine;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    /** Tells components whose active-and-enabled state changed, down the tree. */
    void PropagateActivation();

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> exitReceivers_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

}  // namespace quill::engine
