// The text table in the language the settings name: what every front end shows.
#pragma once

#include "texts/texts.h"

// Text n in the current language (settings.language 1 English, anything else French); "" for
// a number outside the table (TEXT_COUNT) or one that holds no text.
const char* textOf(int n);
// From now on the program-file readers give their reasons in the current language.
void speakProgramWordsInTheCurrentLanguage();
