// The main window's title: the current language, the version and the frequency in use.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/window_title.h"
#include "machine/machine_state.h"

namespace {

// Checks the frequency text by itself for both languages, then the whole title built from the
// global machine's settings.
TEST(WindowTitle, SaysTheFrequencyInUseInTheCurrentLanguage) {
    const struct {
        // Trailing zeros go, and the separator with them when nothing follows: 2050 gives "2,05",
        // 4000 gives "4".
        int kiloHertz;
        const char* french;
        const char* english;
    } cases[] = {{2000, "2", "2"},    {1500, "1,5", "1.5"},   {9999, "9,999", "9.999"},
                 {100, "0,1", "0.1"}, {2050, "2,05", "2.05"}, {4000, "4", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kiloHertz);
        // Language 0 is French with a decimal comma, 1 English with a point.
        EXPECT_EQ(megahertzText(c.kiloHertz, 0), c.french);
        EXPECT_EQ(megahertzText(c.kiloHertz, 1), c.english);
    }
    // windowTitle() takes no arguments, so its inputs are set in the shared machine first.
    std::strcpy(machine.versionString, "2027.01.02");
    machine.settings.cpuFrequencyKHz = 1500;
    machine.settings.language = 0;
    EXPECT_EQ(windowTitle(),
              " QORVA BETA 2027.01.02 - Emulateur du Goupil G3 en mode 68B09  (1,5 MHz)");
    machine.settings.language = 1;
    machine.settings.cpuFrequencyKHz = 2000;
    EXPECT_EQ(windowTitle(),
              " QORVA BETA 2027.01.02 - Emulator of the GOUPIL G3 68B09 mode  (2 MHz)");
}

} // namespace
