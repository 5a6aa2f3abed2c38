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
/**
 * The decimal mark of the current culture's numbers, as the C library's locale data gives it for
 * LC_ALL, LC_NUMERIC or LANG: "," for de_DE, "." for en_US. "." for the C locale and for a
 * culture this machine has no data for (so nothing else on it writes "," either). The global
 * locale of the process is left alone, so data the game writes (saves, CSV, the tools' output)
 * keeps its ".".
 */
const std::string& DecimalMark();

}  // namespace quill::device
