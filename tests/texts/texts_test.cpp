#include <gtest/gtest.h>

#include <string>

#include "machine/machine_state.h"
#include "settings/current_texts.h"

namespace {
struct Case {
    int number;
    const char* french;
    const char* english;
};

const Case CASES[] = {
    {0, " QORVA BETA %s - Emulateur du Goupil G3 en mode 68B09  (2 Mhz)",
     " QORVA BETA %s - Emulator of the GOUPIL G3 68B09 mode  (2 Mhz)"},
    {17, "Copier l' écran...          F12", "Save screenshot...     F12"},
    {23, "Démarrage à froid      Arrêt Défil", "Hard reset                  Scroll Lock"},
    {100, " QORVA - Anomalie", " QORVA - Warning"},
    {105, "Code operation 6809 invalide\nLe processeur est mis en pause",
     "Illegal 6809 operation code\nProcessor paused"},
    {120, "Fin de cassette. Rembobinage nécessaire.", "End of tape. Please rewind."},
    {125, "Fichier K7 protégé en écriture", "K7 is write protected"},
    {126, "Impossible d'enregistrer la cassette :", "Could not save the tape:"},
    {192, "Police 25x80 ", "25x80 font "},
    {9, "", ""},  // a number without a text
    {-1, "", ""}, // outside the table
    {TEXT_COUNT, "", ""},
};

TEST(Texts, LanguageChoosesTheHalf) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.number);
        machine.settings.language = 0;
        EXPECT_STREQ(textOf(c.number), c.french);
        machine.settings.language = 1;
        EXPECT_STREQ(textOf(c.number), c.english);
        machine.settings.language = 7; // not a language: French
        EXPECT_STREQ(textOf(c.number), c.french);
    }
    machine.settings.language = 0;
}
} // namespace
