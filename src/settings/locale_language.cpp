/*
 * Tests only the first two letters of the first non-empty variable: "fr_CA" gives 0, "C" gives 1.
 */
#include "settings/locale_language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

int languageFromLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::strncmp(value, "fr", 2) == 0 ? 0 : 1;
    }
    return 1;
}
