/** @file engine.cpp The frame loop and everything it defers between frames. */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/process_values.h"
#include "platform/engine/time.h"

namespace quill::engine {
namespace {

// Runs the game frame by frame and puts off destruction and scene changes until the frame's loops
// are done. Step advances the clock, then runs input hooks, Start and Update, triggers, routines
// and LateUpdate; FinishFrame then destroys queued objects, compacts the registry, loads a
// requested scene and calls the end hooks. The loops share one registry, which RefreshState fills
// and empties as components turn on and off. While a scene is being built RefreshState does
// nothing, and DoLoad wakes the components afterwards.
void ForEachObject(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (size_t i = 0; i < object.children().size(); ++i) ForEachObject(*object.children()[i], visit);
}

}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() : persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}

// --- Scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its scene. Names may repeat; a load by name takes the
    // first match.
    std::erase_if(scenes_, [&](const SceneDef& d) { return d.buildIndex == buildIndex; });
    scenes_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool Engine::HasScene(int buildIndex) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const SceneDef& d) { return d.buildIndex == buildIndex; });
}

bool Engine::HasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneDef& d) { return d.name == name; });
}

bool Engine::LoadScene(int buildIndex) {
    for (const auto& d : scenes_) {
        if (d.buildIndex != buildIndex) continue;
        // There is one slot, so a later request made before the load runs replaces this one.
        pendingLoad_ = buildIndex;
        // Outside a frame, a builder and a running load, the scene loads before this call returns;
        // otherwise FinishFrame picks the request up.
        if (!inFrame_ && building_ == 0 && !loading_) FinishFrame();
        return true;
    }
    return false;
}

bool Engine::LoadScene(std::string_view name) {
    for (const auto& d : scenes_)
        if (d.name == name) return LoadScene(d.buildIndex);
    return false;
}

void Engine::DoLoad(const SceneDef& def) {
    loading_ = true;
    ++sceneLoads_;
    sceneStarting_ = true;
    UnloadScene(active_);
    active_ = std::make_unique<Scene>(def.buildIndex, def.name);
    // Components created by the builder wake only once the whole scene stands, so their Awake
    // and OnEnable see every reference the builder set.
    ++building_;
    def.build(*active_);
    --building_;
    // The roots as they stand now: an Awake may move its object to the persistent scene, which
    // must not make the walk skip the next one.
    std::vector<Handle<GameObject>> roots;
    // The persistent roots are walked too, since components a builder added there were also held
    // back by building_.
    for (auto* scene : {active_.get(), persistent_.get()})
        for (const auto& root : scene->roots_) roots.emplace_back(root.get());
    // Awake goes through all the roots before the OnEnable pass begins; a root destroyed meanwhile
    // has an empty handle and is skipped.
    for (bool onEnablePass : {false, true})
        for (const auto& h : roots)
            if (GameObject* root = h.Get()) AwakenTree(*root, onEnablePass);
    loading_ = false;
}

void Engine::AwakenTree(GameObject& object, bool onEnablePass) {
    if (!object.activeInHierarchy()) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (onEnablePass) {
            RefreshState(c);
        } else if (!c.awoken_ && c.enabled_) {
            c.awoken_ = true;
            c.Awake();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) AwakenTree(*object.children_[i], onEnablePass);
}

void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Everything is disabled first, then destroyed, so OnDestroy never meets a live sibling's
    // half-torn state and every OnDisable can still read the scene.
    for (auto& root : scene->roots_) ForEachObject(*root, [](GameObject& o) { o.pendingDestroy_ = true; });
    for (size_t i = 0; i < scene->roots_.size(); ++i)
        ForEachObject(*scene->roots_[i], [this](GameObject& o) {
            // The pendingDestroy_ mark makes RefreshState treat the component as unwanted, so it
            // leaves the registry and gets OnDisable.
            for (size_t k = 0; k < o.components_.size(); ++k) RefreshState(*o.components_[k]);
        });
    for (size_t i = 0; i < scene->roots_.size(); ++i) DestroyTree(*scene->roots_[i]);
    scene.reset();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Only a root of the active scene can move; a child stays with its parent.
    if (!active_ || object.parent_) return;
    auto& roots = active_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots.end()) return;
    persistent_->roots_.push_back(std::move(*it));
    roots.erase(it);
    // DestroyNow finds a root's siblings through scene_, so the whole subtree must name its new
    // scene.
    ForEachObject(object, [this](GameObject& o) { o.scene_ = persistent_.get(); });
}

GameObject& Engine::CreateObject(std::string name) {
    return active_ ? active_->CreateObject(std::move(name)) : persistent_->CreateObject(std::move(name));
}

// --- Lifetime -----------------------------------------------------------------------------

void Engine::Destroy(GameObject& object) { pendingDestroy_.push_back(Handle<GameObject>(&object)); }

// The last step erases the owning pointer from the parent or scene, so the reference must not be
// used after this call.
void Engine::DestroyNow(GameObject& object) {
    ForEachObject(object, [](GameObject& o) { o.pendingDestroy_ = true; });
    ForEachObject(object, [this](GameObject& o) {
        for (size_t k = 0; k < o.components_.size(); ++k) RefreshState(*o.components_[k]);
    });
    DestroyTree(object);
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    std::erase_if(siblings, [&](const auto& s) { return s.get() == &object; });
}

void Engine::DestroyTree(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.DropRoutines();
        // OnDestroy pairs with Awake: a component that never woke is not told. Its life token is
        // cleared afterwards, so destroyed() is still false inside the handler.
        if (c.awoken_) c.OnDestroy();
        c.life_->alive = false;
    }
    for (size_t i = 0; i < object.children_.size(); ++i) DestroyTree(*object.children_[i]);
    object.life_->alive = false;
}

// Registered scenes and hooks survive this; Reset drops them as well.
void Engine::Shutdown() {
    pendingLoad_.reset();
    sceneStarting_ = false;
    UnloadScene(active_);
    UnloadScene(persistent_);
    persistent_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    pendingDestroy_.clear();
    for (auto& hook : endHooks_) hook();
}

void Engine::Reset() {
    // This comes first because the unload still takes components out of the registry, and the end
    // hooks get one last run.
    Shutdown();
    scenes_.clear();
    inputHooks_.clear();
    endHooks_.clear();
    registry_.Clear();
    triggers_.Reset();
    Time::deltaTime = Time::unscaledDeltaTime = 0.0f;
    Time::timeScale = 1.0f;
    Time::time = Time::unscaledTime = 0.0;
    Time::frameCount = 0;
    Time::targetFrameRate = 60;
    Input::EndFrame();
    ProcessValues::ResetAll();
}

// --- Component state ----------------------------------------------------------------------

void Engine::RefreshState(Component& c) {
    if (building_ > 0) return;  // woken together once the scene is built
    GameObject& o = *c.owner_;
    // Evaluated anew at each use, because Awake can change any of these conditions.
    auto wanted = [&] { return c.life_->alive && c.enabled_ && !o.pendingDestroy_ && o.activeInHierarchy(); };
    if (wanted() && !c.notifiedEnabled_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
            // Awake may have turned the component off, or led to a nested call that already
            // enabled it; going on would notify it wrongly or twice.
            if (!wanted() || c.notifiedEnabled_) return;
        }
        // Set before OnEnable, so a nested call made from there does not enable it again.
        c.notifiedEnabled_ = true;
        registry_.Add(c);
        c.OnEnable();
    } else if (!wanted() && c.notifiedEnabled_) {
        c.notifiedEnabled_ = false;
        registry_.Remove(c);
        c.StopAllRoutines();
        c.OnDisable();
    }
}

// --- Frame --------------------------------------------------------------------------------

void Engine::Step(float unscaledDelta) {
    // The negated comparison also catches NaN; a bad delta becomes zero and the frame still runs.
    if (!(unscaledDelta >= 0.0f) || !std::isfinite(unscaledDelta)) unscaledDelta = 0.0f;
    inFrame_ = true;
    Time::unscaledDeltaTime = unscaledDelta;
    // With a delta of 0.02 and a timeScale of 3, game time moves by 0.06 and unscaled time by
    // 0.02.
    Time::deltaTime = unscaledDelta * Time::timeScale;
    Time::unscaledTime += unscaledDelta;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    for (size_t i = 0; i < inputHooks_.size(); ++i) inputHooks_[i]();

    // Components enabled during the frame get their Start and Update from the next one.
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        if (!c) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have disabled or destroyed the component, which empties its slot. If it
            // was enabled again it sits in a new slot past count, and updates from the next frame.
            if (registry_[i] != c) continue;
        }
        c->Update();
    }
    sceneStarting_ = false;

    triggers_.Step();

    // The size is read again each turn, so routines of components that joined during this frame,
    // even during this loop, are stepped too.
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (c && c->HasRoutines()) c->StepRoutines(Time::frameCount, Time::deltaTime);
    }

    const size_t lateCount = registry_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = registry_[i];
        // A component that joined this frame may be within lateCount, but gets no LateUpdate
        // before its Start.
        if (c && c->started_) c->LateUpdate();
    }

    inFrame_ = false;
    FinishFrame();
}

void Engine::FinishFrame() {
    // An OnDestroy may queue more objects, so batches are taken until none is left. An object
    // queued twice, or already gone with its parent, has an empty handle.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& h : batch)
            if (GameObject* o = h.Get()) DestroyNow(*o);
    }
    // Slots move here, which would make a loop in Step lose its place; hence only after the frame.
    registry_.Compact();
    while (pendingLoad_) {
        const int index = *pendingLoad_;
        // Emptied before the load, so a request made by the new scene's Awake is kept and served
        // by the next turn.
        pendingLoad_.reset();
        const auto def = std::find_if(scenes_.begin(), scenes_.end(),
                                      [index](const SceneDef& d) { return d.buildIndex == index; });
        if (def == scenes_.end()) continue;
        const SceneDef copy = *def;  // a builder may register scenes while it runs
        DoLoad(copy);
    }
    for (size_t i = 0; i < endHooks_.size(); ++i) endHooks_[i]();
}

}  // namespace quill::engine
