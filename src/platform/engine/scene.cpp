/** @file scene.cpp Scenes. */
#include "platform/engine/scene.h"

namespace quill::engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
    roots_.push_back(std::make_unique<GameObject>(std::move(objectName), this));
    // The reference survives later growth of roots_, since the vector moves only the owning
    // pointers.
    return *roots_.back();
}

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& root : roots_) {
        if (root->name == objectName) return root.get();
        // Depth first: a match deep under this root wins over a later root.
        if (auto* found = root->Find(objectName)) return found;
    }
    return nullptr;
}

}  // namespace quill::engine
