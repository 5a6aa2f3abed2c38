/** @file remote_config.cpp Names of the remote-configuration service's states. */
#include "platform/remote/remote_config.h"

namespace quill::remote {

// Anchors the interface's destructor and turns its three state enums into fixed texts. The views
// point at string literals, so they stay valid for the whole run.
RemoteConfig::~RemoteConfig() = default;

std::string_view ToString(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "Unavailable";
}

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, which lets
    // compilers warn when a new state is left out.
    return "Pending";
}

std::string_view ToString(ValueSource source) {
    switch (source) {
        case ValueSource::Static:
            return "Static";
        case ValueSource::Remote:
            return "Remote";
        case ValueSource::Default:
            return "Default";
    }
    return "Static";
}

}  // namespace quill::remote
