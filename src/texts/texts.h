// The bilingual text table: every text the user reads, by number 0..TEXT_COUNT - 1, French and
// English. Texts are UTF-8; the host converts them where its toolkit needs its own strings.
#pragma once

struct LangText {
    const char* french;
    const char* english;
};

constexpr int TEXT_COUNT = 500;

// Text n in `language` (1 English, anything else French); "" for a number outside the table or
// one that holds no text. The program's current language is settings/current_texts.h's.
const char* textIn(int n, int language);
