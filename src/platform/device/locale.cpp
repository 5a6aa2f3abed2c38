/** @file locale.cpp The device's language and culture. */
#include "platform/device/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>
#include <utility>

namespace quill::device {

namespace {

// Derives the locale name, the language and the numeric culture identifier from environment
// variables, read again on each call. CurrentLocaleName and SystemLanguageName treat a plain C
// locale differently: the first passes over it to the next variable and ends at en_US, while the
// second lets the first variable that is set decide and returns an empty text. CurrentLcid looks
// up the result of CurrentLocaleName in a fixed table.
std::string WithoutCodeset(std::string_view name) {
    std::string out(name);
    if (auto dot = out.find_first_of(".@"); dot != std::string::npos) out.resize(dot);
    return out;
}

bool IsPlainC(std::string_view name) { return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0; }

/** The first set one of LC_ALL, LC_MESSAGES and LANG, as written. */
std::string_view MessagesLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

/** The variables that choose the numeric culture, as the C library reads them. */
std::string NumericEnvironment() {
    std::string names;
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"}) {
        if (const char* v = std::getenv(var)) names += v;
        names += '\n';
    }
    return names;
}

/** The mark of the numeric culture the environment names, without touching the process's own locale. */
std::string ReadDecimalMark() {
    // "" asks for the culture of the environment, category by category, as setlocale would.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0)) return ".";
    std::string mark = nl_langinfo_l(RADIXCHAR, numeric);
    freelocale(numeric);
    // One character at most (a UTF-8 one can take four bytes); anything else is no mark to show.
    if (mark.empty() || mark.size() > 4) return ".";
    return mark;
}

}  // namespace

const std::string& DecimalMark() {
    // Looking the culture up costs microseconds and the gem counters ask at every refresh: it is
    // read again only when the environment names another one.
    static std::string environment;
    static std::string mark;
    if (std::string now = NumericEnvironment(); mark.empty() || now != environment) {
        environment = std::move(now);
        mark = ReadDecimalMark();
    }
    return mark;
}

std::string CurrentLocaleName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && !IsPlainC(v)) return WithoutCodeset(v);
    }
    return "en_US";
}

std::string SystemLanguageName() {
    const std::string_view messages = MessagesLocale();
    if (messages.empty() || IsPlainC(messages)) return {};
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            // With no colon left, substr takes the whole rest. A list of ":C:pt_BR.UTF-8:en" skips
            // the empty entry and C, then gives pt_BR.
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty() && !IsPlainC(entry)) return WithoutCodeset(entry);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    return WithoutCodeset(messages);
}

int CurrentLcid() {
    static constexpr std::pair<std::string_view, int> kTable[] = {
        {"en_US", 1033}, {"en_GB", 2057}, {"en_CA", 4105}, {"en_AU", 3081}, {"fr_FR", 1036}, {"fr_CA", 3084},
        {"de_DE", 1031}, {"es_ES", 3082}, {"es_MX", 2058}, {"it_IT", 1040}, {"pt_BR", 1046}, {"pt_PT", 2070},
        {"ru_RU", 1049}, {"ja_JP", 1041}, {"ko_KR", 1042}, {"zh_CN", 2052}, {"zh_TW", 1028}, {"ar_SA", 1025},
        {"ar_EG", 3073}, {"nl_NL", 1043}, {"tr_TR", 1055}, {"pl_PL", 1045},
    };
    const std::string name = CurrentLocaleName();
    // Only an exact name matches, so en_NZ gives 127 rather than another English entry.
    for (const auto& [locale, lcid] : kTable)
        if (locale == name) return lcid;
    return 127;
}

}  // namespace quill::device
