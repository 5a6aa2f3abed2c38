/** @file remote_values.cpp Remotely tuned values of the game-analytics service. */
#include "platform/remote/remote_values.h"

namespace quill::remote {

RemoteValues::~RemoteValues() = default;

}  // namespace quill::remote
