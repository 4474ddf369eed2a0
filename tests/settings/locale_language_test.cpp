/*
 * Checks the choice of language from the environment: LC_ALL, then LC_MESSAGES, then LANG, where
 * the first that is set and not empty decides. A value that begins with "fr" gives 0; other
 * values, or none, give 1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "settings/locale_language.h"

namespace {
struct Case {
    const char* lcAll; // nullptr: unset
    const char* lcMessages;
    const char* lang;
    int language;
};

const Case CASES[] = {
    {nullptr, nullptr, nullptr, 1},                   // nothing set: English
    {nullptr, nullptr, "fr_FR.UTF-8", 0},             //
    {nullptr, nullptr, "fr", 0},                      //
    {nullptr, nullptr, "en_GB.UTF-8", 1},             //
    {nullptr, nullptr, "C", 1},                       //
    {nullptr, nullptr, "français", 0},                // begins with "fr"
    {nullptr, nullptr, "FR_fr", 1},                   // locale names are case sensitive
    {nullptr, "fr_CA.UTF-8", "en_US.UTF-8", 0},       // LC_MESSAGES before LANG
    {nullptr, "en_US.UTF-8", "fr_FR.UTF-8", 1},       //
    {"en_US.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", 1}, // LC_ALL before both
    {"fr_BE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", 0}, //
    {"", "", "fr_FR.UTF-8", 0},                       // empty ones are skipped
    {"", "en_US.UTF-8", "fr_FR.UTF-8", 1},            //
};

// Null removes the variable, which is a different case from setting it to an empty string.
void put(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(LocaleLanguage, FirstSetVariableDecides) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " +
                     (c.lcMessages ? c.lcMessages : "-") + " / " + (c.lang ? c.lang : "-"));
        // All three are set or removed for each case, so neither the case before nor the caller's
        // environment shows through.
        put("LC_ALL", c.lcAll);
        put("LC_MESSAGES", c.lcMessages);
        put("LANG", c.lang);
        EXPECT_EQ(languageFromLocale(), c.language);
    }
}
} // namespace
