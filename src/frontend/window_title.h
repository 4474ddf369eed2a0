// The main window's title: text 0 in the current language, with the version and the
// processor's frequency in use (it is rewritten whenever the language or the frequency
// changes).
#pragma once

#include <string>

// "1,5" in French and "1.5" in English for 1500 kHz; "2" for 2000.
std::string megahertzText(int kiloHertz, int language);
std::string windowTitle();
