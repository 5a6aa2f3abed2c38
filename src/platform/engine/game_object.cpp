/** @file game_object.cpp Game objects: the tree, transforms and activation. */
#include "platform/engine/game_object.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace quill::engine {

// Game objects form a tree in which each one owns its children and components. Only the local
// offset, turn and scale are stored: world values are worked out on demand through the parents,
// and the world setters convert back to local ones. Attaching a component or changing activation
// hands the affected components to the engine's RefreshState, which decides on their callbacks.
GameObject::GameObject(std::string objectName, Scene* scene) : name(std::move(objectName)), scene_(scene) {}

GameObject::~GameObject() { life_->alive = false; }

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName), scene_);
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

// Searches depth first and does not test this object itself, so a match deep under the first child
// wins over a direct child that comes later.
GameObject* GameObject::Find(std::string_view childName) {
    for (const auto& child : children_) {
        if (child->name == childName) return child.get();
        if (auto* found = child->Find(childName)) return found;
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActivation();
}

void GameObject::PropagateActivation() {
    auto& engine = Engine::Get();
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) engine.RefreshState(*components_[i]);
    // A child that is switched off itself keeps its whole branch off whatever happens above, so
    // nothing there needs refreshing.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->PropagateActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Must be set first, since RefreshState reads the owner and may call Awake and OnEnable before
    // Attach returns.
    component->owner_ = this;
    if (component->hearsExits_) exitReceivers_.push_back(component.get());
    components_.push_back(std::move(component));
    Engine::Get().RefreshState(*components_.back());
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    // Each object's own scale, turn and offset, from this one up to the root: one walk, no
    // recomputed world rotations or scales on the way.
    Vec3 p = local;
    // The order matters: with scale 2, a turn of 90 degrees and offset (5, 0), the point (1, 0)
    // becomes (2, 0), then (0, 2), then (5, 2).
    for (const GameObject* o = this; o; o = o->parent_) {
        float x = p.x * o->localScale.x, y = p.y * o->localScale.y;
        if (o->localRotation != 0.0f) {
            const float r = o->localRotation * kDegToRad;
            const float c = std::cos(r), sn = std::sin(r);
            const float rx = x * c - y * sn;
            y = x * sn + y * c;
            x = rx;
        }
        p = {o->localPosition.x + x, o->localPosition.y + y, o->localPosition.z + p.z * o->localScale.z};
    }
    return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // Undo the ancestors first (root down), then this object's own offset, turn and scale.
    const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 d = p - localPosition;
    float x = d.x, y = d.y;
    if (localRotation != 0.0f) {
        const float r = -localRotation * kDegToRad;
        const float c = std::cos(r), sn = std::sin(r);
        x = d.x * c - d.y * sn;
        y = d.x * sn + d.y * c;
    }
    // A zero scale cannot be undone, so that axis gives 0 instead of a division by zero.
    return {localScale.x != 0 ? x / localScale.x : 0.0f, localScale.y != 0 ? y / localScale.y : 0.0f,
            localScale.z != 0 ? d.z / localScale.z : 0.0f};
}

// The offset is measured in the parent's space, so the object's own turn and scale play no part.
Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void GameObject::SetRotation(float worldDegrees) {
    // Under a parent turned by 30 degrees, a world rotation of 90 is stored as 60.
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace quill::engine
