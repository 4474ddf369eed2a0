// The language a first start chooses when nothing else does: the user's locale.
#pragma once

// 0 French when the locale names French, 1 English otherwise. The locale is the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, as POSIX orders them for messages.
int languageFromLocale();
