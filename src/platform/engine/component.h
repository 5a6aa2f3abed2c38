/** @file component.h Component: a piece of behaviour on a game object, with the engine's lifecycle. */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace quill::engine {

class GameObject;
class TriggerArea;

/**
 * Lifecycle, driven by the engine: Awake once when the object first becomes active (after the
 * whole scene is built, when created with a scene), OnEnable each time it becomes active and
 * enabled, Start before its first Update, Update and LateUpdate each frame, OnDisable when it
 * stops being active or enabled, OnDestroy once when it is destroyed (between frames).
 */
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    /** After triggers and routines of the frame: for work that must see the whole frame's changes. */
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /** Another trigger area stopped overlapping one on this object. */
    virtual void OnTriggerExit(TriggerArea& /*other*/) {}
    /**
     * The same exit happened `times` times since the last frame (a fast mover on a shared path).
     * Exits reach only components whose class overrides one of these two handlers: the base ones
     * do nothing, and a full city has hundreds of exits a frame on objects with many components.
     */
    virtual void OnTriggerExitRepeated(TriggerArea& other, int64_t times) {
        for (int64_t i = 0; i < times; ++i) OnTriggerExit(other);
    }

    /**
     * What the renderer draws of a component, set once by the drawing kinds: the renderer walks every
     * component of the scene every frame, and a tag costs less than a cast or a type comparison.
     */
    enum class DrawnAs : uint8_t { Nothing, Sprite, PathLine, WorldText, Particles, Mask, Widget, Canvas };
    DrawnAs drawnAs() const { return drawnAs_; }

    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /** Enabled and its object active in the hierarchy: the state in which it gets Update. */
    bool isActiveAndEnabled() const { return notifiedEnabled_; }
    bool destroyed() const { return !life_->alive; }

    /** Runs the routine now up to its first wait; the frame loop resumes it until it ends. */
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool HasRoutines() const { return !routines_.empty(); }
    bool IsRunning(RoutineHandle handle) const;

    std::shared_ptr<const LifeToken> Life() const { return life_; }
    /** A handle to this component, typed as its derived class. */
    template <class T>
    Handle<T> Self() {
        return Handle<T>(static_cast<T*>(this), life_);
    }

  protected:
    /**
     * For components that only hold data for drawing or hit tests (shapes, labels, trigger areas,
     * widgets): the frame loop then never calls their Start, Update or LateUpdate, which keeps a
     * frame of a full city cheap. Call it in the constructor. Starting a routine joins the loop.
     */
    void SkipFrameCalls() { frameCalls_ = false; }
    /** For the drawing kinds, in their constructors. */
    void SetDrawnAs(DrawnAs drawnAs) { drawnAs_ = drawnAs; }
    /** Joins the frame loop after all (a routine started, an effect played): from the next frame on. */
    void NeedFrameCalls();

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    struct RunningRoutine {
        uint64_t id;
        Routine routine;
        bool stopped = false;
    };

    void StepRoutines(long long frame, float scaledDelta);
    void DropRoutines();

    GameObject* owner_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool notifiedEnabled_ = false;
    bool started_ = false;
    bool steppingRoutines_ = false;
    bool frameCalls_ = true;
    DrawnAs drawnAs_ = DrawnAs::Nothing;
    bool hearsExits_ = true;  // overrides an exit handler: set by GameObject::AddComponent
    int registrySlot_ = -1;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
};

}  // namespace quill::engine
