/** @file scene.h Scene: the root objects built together by one scene builder and unloaded together. */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace quill::engine {

class Scene {
  public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    GameObject& CreateObject(std::string objectName);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /** The first object with that name anywhere in the scene, or null. */
    GameObject* Find(std::string_view objectName) const;
    template <class T>
    T* FindComponent() const {
        for (const auto& root : roots_)
            if (auto* t = root->GetComponentInChildren<T>()) return t;
        return nullptr;
    }

  private:
    friend class Engine;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace quill::engine
