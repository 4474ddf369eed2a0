/*
 * Looks texts up by the language set at the moment of each call, the program-file words included.
 */
#include "settings/current_texts.h"

#include "formats/program_files.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

const char* textOf(int n) {
    return textIn(n, machine.settings.language);
}

void speakProgramWordsInTheCurrentLanguage() {
    setProgramWords([](ProgramWord word) { return textOf(TEXT_PROGRAM_WORDS + int(word)); });
}
