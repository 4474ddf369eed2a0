// The toolkit's own words (the file chooser's buttons and columns, standard buttons) in the
// program's language, so a French chooser does not offer "Cancel" under a title that says
// "Annuler".
#pragma once

// Installs Qt's French translation while the language is French (0) and removes it
// otherwise. Without Qt's translation files installed the toolkit stays in English.
void applyToolkitLanguage();
