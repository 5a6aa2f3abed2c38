/** @file boot_screen.h BootScreen: the progress shown while the boot waits for its remote values. */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/remote_tuning_manager.h"

namespace quill {

/** Fills the bar with whichever is further along: the time waited or the services that answered. */
class BootScreen : public engine::Component {
  public:
    engine::Handle<RemoteTuningManager> tuning;
    engine::Handle<ui::Image> progressFill;
    engine::Handle<ui::Text> statusText;

    /** 0 to 1. */
    float Progress() const;

    void Update() override;
};

}  // namespace quill
