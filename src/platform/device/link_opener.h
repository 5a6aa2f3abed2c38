/** @file link_opener.h Opening a web link in the player's browser or store app. */
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quill::device {

/** Only http and https links of printable characters are opened: a link is never an option or a command. */
bool IsOpenableLink(std::string_view link);

/**
 * Opens `link` with the system's opener (xdg-open). The opener is started directly, without a
 * shell, with the link as its one argument, and is not waited for. Returns whether it started; a
 * link that is not openable is refused with an error report.
 */
bool OpenLink(std::string_view link);

/** The program OpenLink starts (xdg-open, looked up on PATH); for tests and other desktops. */
void SetLinkOpenerProgram(std::string program);
/** Replaces the opening itself (tests); an empty function restores the system opener. */
void SetLinkOpener(std::function<bool(const std::string&)> opener);

}  // namespace quill::device
