/** @file init.h Init: the boot scene's start-up of the saved game and the analytics services. */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/text.h"

namespace quill {

/**
 * Marks the first city open and starts the analytics and attribution services as soon as the
 * boot scene stands, then brings an older saved game up to date before any city loads.
 * The remote tuning beside it decides when the boot ends.
 */
class Init : public engine::Component {
  public:
    /** Scene data; nothing reads it. */
    engine::Handle<ui::Text> TestText;

    /** Opens the current scene again by its build index. */
    void ReloadScene();

    void Awake() override;
    void Start() override;
};

}  // namespace quill
