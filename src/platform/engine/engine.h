/** @file engine.h The frame loop: scenes, routines and the work deferred between frames. */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/trigger_system.h"

namespace quill::engine {

/** Builds the objects of one scene into it. */
using SceneBuilder = std::function<void(Scene&)>;

/**
 * One frame, in order: the input phase hooks; Update of every active component; trigger exits;
 * routines; LateUpdate; then, between frames, destruction of objects marked for it, a requested
 * scene change, and the end-of-frame hooks (the saved game commits there).
 */
class Engine {
  public:
    static Engine& Get();

    // --- Scenes ---
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    bool HasScene(std::string_view name) const;
    /** Requests a load; it happens after the current frame (at once when called outside a frame). */
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    /** How many scenes have been loaded so far (a new scene is told by it, whatever its index). */
    uint64_t sceneLoads() const { return sceneLoads_; }
    /**
     * True from a scene's load until the next frame's step has started its components: until then it does
     * not show its first frame (a Start raises the city's buildings), so a window does not draw it.
     */
    bool sceneStarting() const { return sceneStarting_; }
    int ActiveSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
    std::string ActiveSceneName() const { return active_ ? active_->name() : std::string(); }
    /** Moves a root object out of its scene so that scene changes keep it. */
    void DontDestroyOnLoad(GameObject& object);
    Scene& persistentScene() { return *persistent_; }
    /** A root object in the active scene (or the persistent one when no scene is loaded). */
    GameObject& CreateObject(std::string name);

    // --- Lifetime ---
    /** Marks an object (and its children) for destruction between frames. */
    void Destroy(GameObject& object);
    /** Unloads every scene, persistent objects included, so their components save on the way out. */
    void Shutdown();
    /** Forgets everything (tests): unloads all scenes and the registered builders and hooks. */
    void Reset();

    // --- Frame ---
    void Step(float unscaledDelta);
    bool inFrame() const { return inFrame_; }
    void AddInputPhase(std::function<void()> hook) { inputHooks_.push_back(std::move(hook)); }
    void AddEndOfFrame(std::function<void()> hook) { endHooks_.push_back(std::move(hook)); }

    // --- Used by components and trigger areas ---
    void RefreshState(Component& c);
    /** Adds an enabled component that has just asked for frame calls to the frame loop. */
    void RefreshRegistration(Component& c) { registry_.Add(c); }
    void RegisterTrigger(TriggerArea* area) { triggers_.Add(area); }
    void UnregisterTrigger(TriggerArea* area) { triggers_.Remove(area); }
    /** The enabled trigger areas, in the order they were enabled (the overlap query reads them). */
    const std::vector<TriggerArea*>& TriggerAreas() const { return triggers_.areas(); }
    size_t ActiveComponentCount() const { return registry_.activeCount(); }

  private:
    Engine();
    struct SceneDef {
        int buildIndex;
        std::string name;
        SceneBuilder build;
    };

    void FinishFrame();
    void DoLoad(const SceneDef& def);
    void UnloadScene(std::unique_ptr<Scene>& scene);
    void DestroyNow(GameObject& object);
    void DestroyTree(GameObject& object);
    void AwakenTree(GameObject& object, bool onEnablePass);

    std::vector<SceneDef> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pendingLoad_;  // a build index; looked up again when the load happens
    int building_ = 0;
    bool loading_ = false;
    bool inFrame_ = false;
    uint64_t sceneLoads_ = 0;
    bool sceneStarting_ = false;

    ComponentRegistry registry_;
    TriggerSystem triggers_;
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::vector<std::function<void()>> inputHooks_;
    std::vector<std::function<void()>> endHooks_;
};

}  // namespace quill::engine
