/*
 * Checks that texts and error reasons follow the chosen language. textOf reads the global
 * machine.settings.language, while the program-file readers speak English until
 * speakProgramWordsInTheCurrentLanguage() is called. Both settings outlive a test, so the tests
 * that change them put them back at their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/program_files.h"
#include "machine/machine_state.h"
#include "settings/current_texts.h"

namespace {
struct Case {
    int number;
    const char* french;
    const char* english;
};

// Valid numbers run from 0 to TEXT_COUNT - 1. Both neighbours of that range, like the unused 9,
// must give an empty string and not a null pointer.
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

namespace {
TEST(Texts, EveryTextHasBothLanguages) {
    for (int n = 0; n < TEXT_COUNT; ++n) {
        SCOPED_TRACE(n);
        const std::string french = textIn(n, 0), english = textIn(n, 1);
        // Compares emptiness only: a number may have no text, but not in just one language.
        EXPECT_EQ(french.empty(), english.empty());
    }
}

TEST(Texts, ProgramFileReasonsFollowTheLanguage) {
    ProgramFile program;
    std::string why;
    EXPECT_FALSE(readSRecords("xyz\n", program, why));
    EXPECT_EQ(why, "line 1: not an S-record"); // English until a front end gives its words
    speakProgramWordsInTheCurrentLanguage();
    machine.settings.language = 0;
    EXPECT_FALSE(readSRecords("S1030000FC\nS1050000FA\n", program, why));
    EXPECT_EQ(why, "ligne 2 : la longueur de l'enregistrement est fausse");
    EXPECT_FALSE(readSRecords("S4030000FC\n", program, why));
    EXPECT_EQ(why, "ligne 1 : type d'enregistrement S4 inconnu");
    // The sync pair and a type, but the data ends before the length byte.
    EXPECT_FALSE(readK7Binary({0x3C, 0x5A, 0x00}, program, why));
    EXPECT_EQ(why, "le bloc à l'octet 0 est tronqué");
    machine.settings.language = 1;
    EXPECT_FALSE(readK7Binary({0x3C, 0x5A, 0x00}, program, why));
    EXPECT_EQ(why, "the block at byte 0 is cut short");
    // Without words set, the reasons are English again even though the language is now French.
    setProgramWords(nullptr);
    machine.settings.language = 0;
    EXPECT_FALSE(readSRecords("xyz\n", program, why));
    EXPECT_EQ(why, "line 1: not an S-record");
}
} // namespace
