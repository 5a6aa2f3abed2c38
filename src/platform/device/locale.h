/** @file locale.h The device's language and culture, as the game asks for them. */
#pragma once

#include <string>

namespace quill::device {

/** The locale name of the current culture, such as "en_US" (from LC_ALL, LC_MESSAGES or LANG). */
std::string CurrentLocaleName();
/**
 * The language the process is asked to speak, as a locale name such as "pt_BR" or "zh_TW": the
 * first entry of LANGUAGE, then LC_ALL, LC_MESSAGES, LANG (as gettext reads them: LANGUAGE counts
 * only when the messages locale is not "C"). Codeset and modifier are dropped; "" when nothing
 * names one.
 */
std::string SystemLanguageName();
/** The numeric locale identifier of the current culture (1033 for en-US); 127 when unknown. */
int CurrentLcid();

}  // namespace quill::device
