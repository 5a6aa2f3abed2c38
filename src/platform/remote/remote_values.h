/** @file remote_values.h Remotely tuned values of the game-analytics service. */
#pragma once

#include <string>
#include <string_view>

namespace quill::remote {

/** The game-analytics service fetches its values by itself after it starts; the game polls. */
class RemoteValues {
  public:
    virtual ~RemoteValues();

    /** Changes only between frames. */
    virtual bool IsRemoteValuesReady() const = 0;
    /** The value's text, or def when the service has none for key (or is not ready). */
    virtual std::string GetRemoteValue(std::string_view key, std::string_view def) const = 0;
};

}  // namespace quill::remote
