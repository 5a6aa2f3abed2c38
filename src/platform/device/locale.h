/** @file locale.h The device's language and culture, as the game asks for them. */
#pragma once

#include <string>

namespace quill::device {

/** The locale name of the current culture, such as "en_US" (from LC_ALL, LC_MESSAGES or LANG). */
std::string CurrentLocaleName();
/** The numeric locale identifier of the current culture (1033 for en-US); 127 when unknown. */
int CurrentLcid();

}  // namespace quill::device
