/*
 * Holds the program's messages in French and English and hands one out by number and language.
 * TEXTS lists them as rows grouped by subject, not in numeric order; on the first lookup table()
 * copies the rows into an array indexed by number, which later lookups share read-only. textIn is
 * the way in for other code: it checks the number, takes the array's element and picks the
 * language. A number with no text gives an empty string, not a null pointer. Placeholders such as
 * %s come back unfilled, so the caller has to format them.
 */
#include "texts/texts.h"

#include <array>
#include <cstddef>

namespace {
// One row of TEXTS. The number travels with its text, so a row's place in the list carries no
// meaning: rows can be grouped by subject, numbers can be skipped, and a row can be moved without
// changing what a caller gets. For example 180, the size edits' tooltip, stands between 179 and
// 194, and 451 stands between 488 and 440. A list read by position would need a filler at each
// gap, such as 7, 9 or 18 to 20, and inserting a text would shift the ones after it.
struct NumberedText {
    // Becomes an index in table() without a check there, so it has to lie from 0 to TEXT_COUNT -
    // 1; otherwise the write would land outside the array. It also has to equal the constant in
    // text_ids.h by which code asks for the text, such as 132 for TEXT_SCREENSHOT_SAVED. The rows
    // give bare numbers, so the compiler does not compare the two: a mistyped number compiles, and
    // the caller gets another text or an empty one. Two rows with the same number compile as well,
    // and the later one in TEXTS wins.
    int number;
    // The inner braces fill it by position, French first and English second. textIn reads the
    // fields by name, so a row written in the other order would still compile and would show each
    // language in place of the other. The fields point at string literals, which live as long as
    // the program, so copying a LangText into the array of table() copies pointers and not
    // characters.
    LangText text;
};

// To add a text, give it a free number here and a name in text_ids.h, and keep TEXT_COUNT above
// it: the highest row is 488, so the count must be at least 489. Both languages need the same
// placeholders, of the same types and in the same order, because the caller formats either string
// with the same arguments: 405 takes %s and then three %lld in both. Neighbouring literals join
// into one string, so a comma lost between the languages merges them into the French text and
// leaves the English null. Rows 410 to 429 must keep their sequence, being reached by adding to
// 410.
constexpr NumberedText TEXTS[] = {
    // Main window title and about dialog.
    {0,
     {" QORVA BETA %s - Emulateur du Goupil G3 en mode 68B09  (2 Mhz)",
      " QORVA BETA %s - Emulator of the GOUPIL G3 68B09 mode  (2 Mhz)"}},
    {1, {"QORVA - Version %s", "QORVA - Version %s"}},
    {2, {"Emulateur du Goupil G3 en mode 6809.", "Emulator of the Goupil G3 in 6809 mode."}},
    {3, {"Page web : QORVA", "Web page : QORVA"}},
    {4,
     {"Programme réalisé par l'équipe QORVA. Merci aux passionnés du Goupil G3.\nPolice "
      "intégrée dérivée de Terminus Font (SIL Open Font License 1.1).",
      "Written by the QORVA team. Thanks to the Goupil G3 enthusiasts.\nBuilt-in font derived "
      "from Terminus Font (SIL Open Font License 1.1)."}},
    {5, {"Licence", "License"}},
    // The MIT licence; the English text is the one that binds.
    {6,
     {"Copyright (c) 2026 les développeurs de QORVA. Licence MIT (traduction ; le texte "
      "anglais fait foi).\n\nL'autorisation est accordée, gracieusement, à toute personne "
      "obtenant une copie de ce logiciel et des fichiers de documentation associés (le "
      "« Logiciel »), de traiter le Logiciel sans restriction, notamment les droits "
      "d'utiliser, de copier, de modifier, de fusionner, de publier, de distribuer, de "
      "sous-licencier et/ou de vendre des copies du Logiciel, ainsi que d'autoriser les "
      "personnes auxquelles le Logiciel est fourni à le faire, sous réserve des conditions "
      "suivantes :\n\nLa déclaration de copyright ci-dessus et la présente autorisation "
      "doivent être incluses dans toutes copies ou parties substantielles du Logiciel.\n\n"
      "LE LOGICIEL EST FOURNI « TEL QUEL », SANS GARANTIE D'AUCUNE SORTE, EXPLICITE OU "
      "IMPLICITE, NOTAMMENT SANS GARANTIE DE QUALITÉ MARCHANDE, D'ADÉQUATION À UN USAGE "
      "PARTICULIER ET D'ABSENCE DE CONTREFAÇON. EN AUCUN CAS, LES AUTEURS OU TITULAIRES DU "
      "DROIT D'AUTEUR NE SERONT RESPONSABLES DE TOUT DOMMAGE, RÉCLAMATION OU AUTRE "
      "RESPONSABILITÉ, QUE CE SOIT DANS LE CADRE D'UN CONTRAT, D'UN DÉLIT OU AUTRE, EN "
      "PROVENANCE DE, CONSÉCUTIF À OU EN RELATION AVEC LE LOGICIEL OU SON UTILISATION, OU "
      "AVEC D'AUTRES ÉLÉMENTS DU LOGICIEL.",
      "Copyright (c) 2026 The QORVA developers. MIT License.\n\nPermission is hereby granted, "
      "free of charge, to any person obtaining a copy of this software and associated "
      "documentation files (the \"Software\"), to deal in the Software without restriction, "
      "including without limitation the rights to use, copy, modify, merge, publish, "
      "distribute, sublicense, and/or sell copies of the Software, and to permit persons to "
      "whom the Software is furnished to do so, subject to the following conditions:\n\nThe "
      "above copyright notice and this permission notice shall be included in all copies or "
      "substantial portions of the Software.\n\nTHE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT "
      "WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES "
      "OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT "
      "SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER "
      "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR "
      "IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE."}},
    {8, {" A propos de QORVA", " About QORVA"}},

    // Main menu.
    {10, {"&Fichier", "&File"}},
    {11, {"Charger disquette ou cassette...", "Load disk or tape..."}},
    {12, {"Retirer disquette ou cassette...", "Unload disk or tape..."}},
    {13, {"Rembobiner la cassette", "Rewind tape"}},
    {14, {"Coller le texte           Maj+Inser", "Paste text                  Shift+Ins"}},
    {15, {"Fichiers récents", "Recent files"}},
    {16, {"Lecteur :", "Unit:"}},
    {17, {"Copier l' écran...          F12", "Save screenshot...     F12"}},
    {21, {"Pause processeur       Pause", "Processor pause        Pause"}},
    {22, {"Initialisation prog.      Echap", "Reset program           Esc"}},
    {23, {"Démarrage à froid      Arrêt Défil", "Hard reset                  Scroll Lock"}},
    {24, {"Quitter", "Exit"}},
    {27, {"&Options", "&Options"}},
    {28, {"Paramètres...", "Settings..."}},
    {29, {"Périphériques...", "Devices..."}},
    {32, {"Mise au point...     F9", "Debugger...     F9"}},
    {33, {"&Aide", "&Help"}},
    {34, {"Aide de QORVA...", "QORVA help..."}},
    {35, {"A propos de QORVA...", "About QORVA..."}},

    // Debugger window.
    {40, {" QORVA mise au point", " QORVA debugger"}},
    {41, {"Registres du 6809 (modifiables)", "6809 registers (boxes are editable)"}},
    {42, {"Modifier", "Modify"}},
    {43, {"Restaurer", "Restore"}},
    {44, {"ACIA Clavier", "ACIA Keyboard"}},
    {45, {"Registres des périphériques", "Hardware registers"}},
    {46, {"Désassemblage à l'adresse de PC", "Disassembly at PC address"}},
    {47, {"Exécution", "Execution"}},
    {48, {"Arrêter", "Stop"}},
    {49, {"Exécuter", "Exec"}},
    {50, {"Type d'arrêt :", "Break type :"}},
    {51, {"A :", "At"}},
    {52, {"Normal", "Go"}},
    {53, {"Pas à pas", "Next step"}},
    {54, {"Saut s/pr.", "Step over"}},
    {55,
     {"Désassemblage - Dump hexadécimal - Modification de la ram",
      "Disassembly - Hexadecimal dump - Ram modification"}},
    {56, {"Adresse", "Address"}},
    {57, {"Valeur", "Value"}},
    {58, {"Rafraîchir", "Refresh"}},
    {59, {"Modifier", "Modify"}},
    {60,
     {"Dans les listes déroulantes : double-clic pour copier la sélection dans le presse-papier",
      "In every listboxes : double-clic to copy selected data to clipboard"}},
    {62, {"Registres du 6845", "6845 registers"}},
    {66, {"Commutation pages mémoire", "Memory page switches"}},
    {69, {"Ram paginée", "Ram bank"}},
    {73, {"Charger un fichier binaire", "Load binary file"}},
    {74, {"Adresse de chargement", "Load address"}},

    // The web page's buttons and labels.
    {80, {"Charger une cassette...", "Load a tape..."}},
    {81, {"Nouvelle cassette vierge", "New blank tape"}},
    {82, {"Télécharger la cassette", "Download the tape"}},
    {83, {"Copie d'écran (PNG)", "Screenshot (PNG)"}},
    {84, {"Accéléré", "Warp"}},
    {85, {"Démarrage à froid", "Hard reset"}},
    {86, {"Coller le texte", "Paste text"}},
    {87,
     {"Déposez un fichier de cassette (.k7, ou .txt pour un texte) sur la page pour le charger.",
      "Drop a tape file (.k7, or .txt for a text) on the page to load it."}},
    {88, {"Fréquence (kHz)", "Frequency (kHz)"}},
    {89,
     {"Echap initialise le programme, Pause arrête le processeur, Maj+Inser colle le texte.",
      "Esc resets the program, Pause stops the processor, Shift+Ins pastes text."}},
    {90, {"Paramètres", "Settings"}},

    // Message boxes and notices.
    {100, {" QORVA - Anomalie", " QORVA - Warning"}},
    {101, {" QORVA - Erreur fatale", " QORVA - Fatal error"}},
    {103, {"Copie dans le presse-papier", "Copy to clipboard"}},
    {104, {"Inclure la colonne de droite ?", "Including right column ?"}},
    {105,
     {"Code operation 6809 invalide\nLe processeur est mis en pause",
      "Illegal 6809 operation code\nProcessor paused"}},
    {108, {"Accès au presse-papier impossible", "Clipboard access error"}},
    {110, {"Erreur d'enregistrement de la fenêtre", "Window registration failed"}},
    {111, {"Erreur de création de la fenêtre", "Window creation failed"}},
    {112, {"Erreur CreateDIBSection", "CreateDIBSection failed"}},
    {120, {"Fin de cassette. Rembobinage nécessaire.", "End of tape. Please rewind."}},
    {125, {"Fichier K7 protégé en écriture", "K7 is write protected"}},
    // The host follows these four with the file name it finds in noticeDetail.
    {126, {"Impossible d'enregistrer la cassette :", "Could not save the tape:"}},
    {127, {"Cassette trop grande pour être chargée :", "Tape too large to load:"}},
    {128,
     {"Cassette pleine, mémoire insuffisante. Octet refusé :",
      "Tape full, not enough memory. Byte refused:"}},
    {129, {"Impossible de lire le fichier :", "Could not read the file:"}},

    // Screenshots.
    {132, {"Nouvelle copie d'écran effectuée", "New screenshot saved"}},
    {133, {"Le nombre maximum de copies d'écrans est 99", "Maximum screenshot number is 99"}},
    {134, {"Erreur de copie d'écran", "Screenshot error"}},
    {135, {"Impossible d'écrire la copie d'écran :", "Could not write the screenshot:"}},
    // Titles of the file choosers.
    {136,
     {"Moniteur système (Annuler garde le moniteur intégré)",
      "System monitor (Cancel keeps the built-in monitor)"}},
    {137,
     {"Police 25x80 (Annuler garde la police intégrée)",
      "25x80 font (Cancel keeps the built-in font)"}},
    {138, {"Enregistrer la copie d'écran", "Save screenshot"}},

    // Settings dialog.
    {142, {"Charger", "Load"}},
    {143, {"Retirer", "Unload"}},
    {150, {" QORVA paramètres", " QORVA settings"}},
    {151, {"Langue", "Language"}},
    {152, {"Français", "French"}},
    {153, {"Anglais", "English"}},
    // Warp, crisp pictures, copying the screen and machine states.
    {160, {"Accéléré                     F11", "Warp                         F11"}},
    {161, {"Image nette (multiples entiers)", "Crisp picture (whole multiples)"}},
    {162, {"Copier l'écran dans le presse-papier", "Copy screen"}},
    {163, {"Enregistrer l'état de la machine...", "Save machine state..."}},
    {164, {"Charger un état de la machine...", "Load machine state..."}},
    {165, {"Accéléré ×%.1f", "Warp ×%.1f"}},
    {166, {"Enregistrer l'état de la machine", "Save machine state"}},
    {167, {"Charger un état de la machine", "Load machine state"}},
    {168, {" QORVA - Etat de la machine", " QORVA - Machine state"}},
    {169, {"Etat de la machine enregistré :", "Machine state saved:"}},
    {170,
     {"Ce fichier ne peut pas être lu ; rien n'a changé.",
      "This file cannot be read; nothing has changed."}},
    {171,
     {"Ce fichier n'est pas un état de machine QORVA ; rien n'a changé.",
      "This file is not a QORVA machine state; nothing has changed."}},
    {172,
     {"Cet état vient d'une autre version de QORVA et ne peut pas être chargé ; rien n'a "
      "changé.",
      "This state comes from another version of QORVA and cannot be loaded; nothing has "
      "changed."}},
    {173,
     {"Cet état décrit une machine d'une autre taille (mémoire ou écran) ; rien n'a changé.",
      "This state describes a machine of other sizes (memory or screen); nothing has changed."}},
    {174,
     {"Ce fichier d'état est incomplet (tronqué) ; rien n'a changé.",
      "This state file is incomplete (cut short); nothing has changed."}},
    {175,
     {"Ce fichier d'état est endommagé ; rien n'a changé.",
      "This state file is damaged; nothing has changed."}},
    {176,
     {"L'état de la machine n'a pas pu être enregistré ; un fichier plus ancien reste tel "
      "qu'il était :",
      "The machine state could not be saved; an older file stays as it was:"}},
    {177,
     {"La cassette en place n'a pas pu être enregistrée ; l'état n'a pas été chargé.",
      "The tape in the unit could not be saved; the state was not loaded."}},
    {178, {"Pause", "Pause"}},
    {179,
     {"Attente d'une cassette : unité vide (Echap initialise)",
      "Waiting for a tape: the unit is empty (Esc resets)"}},
    {180, {"999 au plus (trois chiffres)", "At most 999 (three digits)"}},
    {194,
     {"Attente : cassette protégée en écriture (Echap initialise)",
      "Waiting: the tape is write-protected (Esc resets)"}},
    {195,
     {"Attente : cassette pleine (Echap initialise)", "Waiting: the tape is full (Esc resets)"}},
    {181, {"Ecran carte 25x80", "25x80 display"}},
    {182, {"Largeur", " Width"}},
    {183, {"% de 672 pixels", "% of 672 pixels"}},
    {184, {"Hauteur", " Height"}},
    {185, {"% de 640 pixels", "% of 640 pixels"}},
    {186, {"Processeur 68B09", "68B09 processor"}},
    {187, {"Arrêt sur instruction invalide", "Stop on invalid operation code"}},
    {188, {"Couleur", "Color"}},
    {189, {"Vert", "Green"}},
    {190, {"Blanc", "White"}},
    {191, {"Moniteur système", "System monitor"}},
    {192, {"Police 25x80 ", "25x80 font "}},
    {193, {"Ambre", "Amber"}},
    {197, {"Valeurs par défaut", "Restore default"}},
    {198, {"Annuler", "Cancel"}},
    {200, {"Appliquer", "Apply"}},

    // Devices dialog.
    {210, {" QORVA périphériques", " QORVA devices"}},
    {211, {"Lecteur de cassette", "Tape unit"}},
    {212, {"Lecteur de disquette %d", "Disk drive %d"}},
    {213, {"Connecté", "Connected"}},
    {214, {"Protégé en écriture", "Write protected"}},
    {215, {"(aucun fichier)", "(no file)"}},

    // Help window. The monitor's own command words stay as it reads them.
    {220, {" QORVA aide", " QORVA help"}},
    {221, {"QORVA - Version %s", "QORVA - Version %s"}},
    {222, {"Touches", "Keys"}},
    {223,
     {"Pause          met le processeur en pause\n"
      "autre touche   reprend après une pause (un clic dans la fenêtre aussi)\n"
      "Echap          initialisation du programme (Echap arrive aussi à la machine)\n"
      "Arrêt Défil    interrupteur marche / arrêt de la machine\n"
      "Page préc.     plein écran\n"
      "Page suiv.     retour en fenêtre\n"
      "Alt+Entrée     plein écran, ou retour en fenêtre\n"
      "F5             sauvegarde rapide dans l'emplacement choisi\n"
      "F8             chargement rapide de l'emplacement choisi\n"
      "Maj+F1..F10    choisit l'emplacement rapide 1 à 10\n"
      "F9             mise au point\n"
      "F10, Alt       le menu (Alt+lettre ouvre ce menu)\n"
      "F11            accéléré, ou retour à la vitesse choisie\n"
      "F12            copie d'écran dans le dossier Images (QORVA01.bmp...)\n"
      "Maj+Inser      tape le texte du presse-papier (Echap l'arrête)\n"
      "Les autres touches sont tapées sur le clavier du Goupil G3.",
      "Pause          pauses the processor\n"
      "other keys     resume after a pause (so does a click in the window)\n"
      "Esc            resets the program (Esc also reaches the machine)\n"
      "Scroll Lock    the machine's power switch\n"
      "Page Up        full screen\n"
      "Page Down      back to the window\n"
      "Alt+Enter      full screen, or back to the window\n"
      "F5             quick save into the chosen slot\n"
      "F8             quick load from the chosen slot\n"
      "Shift+F1..F10  chooses quick slot 1 to 10\n"
      "F9             debugger\n"
      "F10, Alt       the menu (Alt+letter opens that menu)\n"
      "F11            warp, or back to the set speed\n"
      "F12            screenshot in the Pictures folder (QORVA01.bmp...)\n"
      "Shift+Insert   types the clipboard's text (Esc stops it)\n"
      "Every other key is typed on the Goupil G3's keyboard."}},
    {224, {"Menus", "Menus"}},
    {225,
     {"Fichier\n"
      "  Charger disquette ou cassette             met une image dans un lecteur\n"
      "  Retirer disquette ou cassette             vide un lecteur\n"
      "  Rembobiner la cassette                    retour au début de la cassette\n"
      "  Fichiers récents                          les derniers fichiers chargés\n"
      "  Copier l' écran                           copie d'écran sous le nom choisi\n"
      "  Copier l'écran dans le presse-papier      l'écran, à coller ailleurs\n"
      "  Coller le texte                           tape le texte du presse-papier\n"
      "  Enregistrer l'état de la machine          toute la machine dans un fichier\n"
      "  Charger un état de la machine             la machine reprend où elle était\n"
      "  Sauvegarde rapide                         l'état dans l'emplacement choisi (F5)\n"
      "  Chargement rapide                         l'état de l'emplacement choisi (F8)\n"
      "  Emplacement rapide                        un des dix emplacements (Maj+F1..F10)\n"
      "  Pause processeur                          pause, ou reprise\n"
      "  Accéléré                                  aussi vite que possible, sans son (F11)\n"
      "  Initialisation prog.                      comme Echap\n"
      "  Démarrage à froid                         relit les images, remet à zéro\n"
      "  Quitter                                   enregistre les paramètres et ferme\n"
      "Options\n"
      "  Paramètres                                langue, fréquence, eproms, écran\n"
      "  Périphériques                             lecteurs connectés, protection\n"
      "  Fenêtre de la cassette                    ses fichiers, le compteur, rembobiner\n"
      "  Mise au point                             registres, désassemblage, mémoire\n"
      "  Serveur GDB                               un client GDB met la machine au point\n"
      "  Image nette (multiples entiers)           agrandie d'un nombre entier de fois\n"
      "  Garder les proportions de l'image         sinon étirée à la fenêtre\n"
      "  Plein écran                               sans menu ni barre d'état (Alt+Entrée)\n"
      "Aide\n"
      "  Aide de QORVA                             cette fenêtre\n"
      "  A propos de QORVA                         version et licence",
      "File\n"
      "  Load disk or tape                         puts an image in a drive\n"
      "  Unload disk or tape                       empties a drive\n"
      "  Rewind tape                               back to the start of the tape\n"
      "  Recent files                              the files loaded last\n"
      "  Save screenshot                           screenshot under a name you choose\n"
      "  Copy screen                               the screen, to paste elsewhere\n"
      "  Paste text                                types the clipboard's text\n"
      "  Save machine state                        the whole machine to a file\n"
      "  Load machine state                        the machine goes on where it was\n"
      "  Quick save                                the state into the chosen slot (F5)\n"
      "  Quick load                                the state of the chosen slot (F8)\n"
      "  Quick slot                                one of ten slots (Shift+F1..F10)\n"
      "  Processor pause                           pause, or resume\n"
      "  Warp                                      as fast as possible, muted (F11)\n"
      "  Reset program                             as Esc\n"
      "  Hard reset                                reloads the images, starts afresh\n"
      "  Exit                                      saves the settings and closes\n"
      "Options\n"
      "  Settings                                  language, frequency, eproms, screen\n"
      "  Devices                                   connected units, write protection\n"
      "  Tape window                               its files, the counter, rewind\n"
      "  Debugger                                  registers, disassembly, memory\n"
      "  GDB server                                a GDB client debugs the machine\n"
      "  Crisp picture (whole multiples)           enlarged a whole number of times\n"
      "  Keep the picture's shape                  otherwise stretched to the window\n"
      "  Full screen                               no menu, no status bar (Alt+Enter)\n"
      "Help\n"
      "  QORVA help                                this window\n"
      "  About QORVA                               version and license"}},
    {226,
     {"Commandes du moniteur intégré (une lettre ou le mot ; nombres en hexadécimal)",
      "Commands of the built-in monitor (a letter or the word; numbers in hex)"}},
    {227,
     {"D DUMP début [fin]      affiche la mémoire (D seul continue)\n"
      "M MEM adr [octets]      modifie la mémoire (sans octets : un par un, . finit)\n"
      "F FILL début fin octet  remplit la mémoire\n"
      "G GO adr                appelle un programme ; RTS revient au moniteur\n"
      "S SAVE nom début fin    enregistre la mémoire sur cassette (NOM.BIN)\n"
      "L LOAD [nom [adr]]      charge un fichier binaire de la cassette\n"
      "T TYPE [nom]            affiche un fichier texte de la cassette\n"
      "C CAT                   liste les fichiers de la cassette\n"
      "H HELP ou ?             la liste des commandes\n"
      "Les programmes disposent de $0000-$3FFF et $8000-$DFFF.\n"
      "Une cassette finie ou protégée attend : appuyer sur Echap.",
      "D DUMP start [end]      show memory (D alone goes on)\n"
      "M MEM addr [bytes]      change memory (no bytes: one by one, . ends)\n"
      "F FILL start end byte   fill memory\n"
      "G GO addr               call a program; RTS comes back to the monitor\n"
      "S SAVE name start end   save memory to tape as NAME.BIN\n"
      "L LOAD [name [addr]]    load a binary file from tape\n"
      "T TYPE [name]           list a text file from tape\n"
      "C CAT                   list the files on the tape\n"
      "H HELP or ?             the list of commands\n"
      "Programs may use $0000-$3FFF and $8000-$DFFF.\n"
      "A tape that has ended or is protected waits: press Esc."}},
    {228, {"Fermer", "Close"}},
    {300, {"Serveur GDB", "GDB server"}},
    {301, {" QORVA - GDB", " QORVA - GDB"}},
    {302, {"Le serveur GDB ne peut pas écouter sur", "The GDB server cannot listen on"}},
    {303,
     {"Le serveur GDB écoute sur %s : quiconque atteint ce port contrôle la mémoire de la "
      "machine.",
      "The GDB server listens on %s: anyone who can reach the port controls the machine's "
      "memory."}},
    {304, {"GDB : en attente sur %s", "GDB: listening on %s"}},
    {305, {"GDB : client connecté", "GDB: client connected"}},
    {229, {"Cassette", "Tape"}},
    {230,
     {"La cassette vient d'un état de la machine : elle n'a pas de fichier, et ses "
      "modifications ne sont enregistrées nulle part.",
      "The tape came from a machine state: it has no file, and its changes are saved "
      "nowhere."}},
    {231,
     {"Les modifications de la cassette n'ont pas pu être enregistrées dans :",
      "The tape's changes could not be written to:"}},
    {232, {"Enregistrer la cassette sous...", "Save tape as..."}},
    {233, {"Réessayer", "Retry"}},
    {234, {"Abandonner les modifications", "Discard the changes"}},
    {235, {"Quitter sans enregistrer", "Quit without saving"}},
    {241, {"Outils du débogueur", "Debugger tools"}},
    {242, {"Chronomètre (cycles)", "Stopwatch (cycles)"}},
    {243, {"Depuis l'arrêt précédent", "Since the previous stop"}},
    {244, {"Au total", "In all"}},
    {245, {"Remise à zéro", "Reset"}},
    {246, {"Tracer dans un fichier...", "Trace to file..."}},
    {247, {"Arrêter la trace", "Stop the trace"}},
    {248, {"Symboles, points d'arrêt...", "Symbols, breakpoints..."}},
    {249, {"Points d'arrêt", "Breakpoints"}},
    {250, {"Historique", "History"}},
    {251, {"Profil", "Profile"}},
    {252, {"Symboles", "Symbols"}},
    {253, {"Journal", "Log"}},
    {254, {"Charger un fichier de symboles...", "Load symbol file..."}},
    {255, {"Décharger le fichier choisi", "Unload the chosen file"}},
    {256, {"Décharger tous les symboles", "Unload all symbols"}},
    {257, {"Symboles du moniteur intégré", "Built-in monitor's symbols"}},
    {258, {"Ajouter", "Add"}},
    {259, {"Modifier", "Change"}},
    {260, {"Supprimer", "Remove"}},
    {261, {"Activer / désactiver", "Enable / disable"}},
    {262, {"Exécution", "Execute"}},
    {263, {"Lecture", "Read"}},
    {264, {"Écriture", "Write"}},
    {265, {"Adresse", "Address"}},
    {266, {"jusqu'à", "to"}},
    {267, {"Condition", "Condition"}},
    {268, {"Ignorer", "Ignore"}},
    {269, {"Arrêter", "Stop"}},
    {270, {"Journaliser", "Log"}},
    {271, {"Texte", "Text"}},
    {272, {"Démarrer le profil", "Start profile"}},
    {273, {"Arrêter le profil", "Stop profile"}},
    {274, {"&Symboles", "&Symbols"}},
    {275, {"Point d'arrêt refusé", "Breakpoint refused"}},
    {276, {"Fichier de symboles refusé", "Symbol file refused"}},
    {277, {"&Trace", "&Trace"}},
    {278, {"Compteurs à zéro", "Reset the hit counts"}},
    {279, {"Enregistrer le profil...", "Save profile..."}},
    {280, {"Point d'arrêt %d : exécution en %s", "Breakpoint %d: execution at %s"}},
    {281,
     {"Point d'arrêt %d : lecture de %s par l'instruction en %s",
      "Breakpoint %d: read of %s by the instruction at %s"}},
    {282,
     {"Point d'arrêt %d : écriture de %s par l'instruction en %s",
      "Breakpoint %d: write of %s by the instruction at %s"}},
    {283, {"Arrêt en %s", "Stopped at %s"}},
    {284, {"Trace impossible", "Trace failed"}},
    {285, {"Trace en cours dans :", "Tracing to:"}},
    {286, {"(moniteur intégré)", "(built-in monitor)"}},

    // Status-bar notes.
    {400,
     {"Clavier saturé : %d caractère(s) perdu(s)", "Keyboard queue full: %d character(s) lost"}},
    {401,
     {"(R) : lecture seule. Le lecteur de cassette est protégé en écriture (Options > "
      "Périphériques) : les programmes lisent la cassette mais n'y écrivent pas.",
      "(R): read only. The tape unit is write-protected (Options > Devices): programs read "
      "the tape but cannot write on it."}},
    {402,
     {"(W) : écriture permise. Le lecteur de cassette n'est pas protégé (Options > "
      "Périphériques) : les programmes peuvent écrire sur la cassette.",
      "(W): writable. The tape unit is not write-protected (Options > Devices): programs can "
      "write on the tape."}},
    {403, {"(intégré)", "(built-in)"}},
    {406, {"Etat de la machine chargé :", "Machine state loaded:"}},
    {407, {"Ecran copié dans le presse-papier", "Screen copied to the clipboard"}},
    {408, {"Plein écran                Alt+Entrée", "Full screen              Alt+Enter"}},
    {409, {"Garder les proportions de l'image", "Keep the picture's shape"}},
    {450,
     {"Page suiv. ou Alt+Entrée : retour en fenêtre",
      "Page Down or Alt+Enter: back to the window"}},
    {452, {"Emplacement %d : état enregistré", "Slot %d: state saved"}},
    {453, {"Emplacement %d : état chargé", "Slot %d: state loaded"}},
    {454, {"Emplacement %d vide : rien à charger", "Slot %d is empty: nothing to load"}},
    {455, {"Emplacement %d : état non enregistré.", "Slot %d: state not saved."}},
    {456, {"Emplacement %d : état non chargé.", "Slot %d: state not loaded."}},
    {457,
     {"Emplacement %d choisi (F5 enregistre, F8 charge)", "Slot %d chosen (F5 saves, F8 loads)"}},
    {458, {"Sauvegarde rapide             F5", "Quick save                        F5"}},
    {459, {"Chargement rapide             F8", "Quick load                        F8"}},
    {460, {"Emplacement rapide", "Quick slot"}},
    {461, {"Emplacement %d", "Slot %d"}},
    {462, {"Maj+", "Shift+"}},
    {463, {"Fenêtre de la cassette...", "Tape window..."}},
    {464, {" QORVA cassette", " QORVA tape"}},
    {465, {"Nom", "Name"}},
    {466, {"Type", "Kind"}},
    {467, {"Début", "Start"}},
    {468, {"Fin", "End"}},
    {469, {"Position", "Position"}},
    {470, {"texte", "text"}},
    {471, {"binaire", "binary"}},
    {472, {"type $", "kind $"}},
    {473,
     {"Position : octet %d sur %d, bloc %d sur %d", "Position: byte %d of %d, block %d of %d"}},
    {474, {"Aucune cassette dans le lecteur", "No tape in the unit"}},
    {475,
     {"Double-clic sur un fichier : la cassette y est placée",
      "Double-click a file to wind the tape to it"}},
    {476, {"(incomplet)", "(incomplete)"}},
    {477, {"Ecran du Goupil G3 (80 x 25)", "Goupil G3 screen (80 x 25)"}},
    {478, {"Cassette insérée : %s", "Tape inserted: %s"}},
    {479,
     {"Cassette insérée : %s ; chargée par L, lancée par G %s",
      "Tape inserted: %s; loaded with L, started with G %s"}},
    {480,
     {"Cassette insérée : %s ; à charger par L, puis G %s",
      "Tape inserted: %s; load it with L, then G %s"}},
    {481,
     {"Cassette insérée : %s ; à charger par la commande de votre moniteur (départ en %s)",
      "Tape inserted: %s; load it with your monitor's command (it starts at %s)"}},
    {482, {"%s chargé en %s ; lancé par G %s", "%s loaded at %s; started with G %s"}},
    {483, {"%s chargé en %s ; à lancer par G %s", "%s loaded at %s; start it with G %s"}},
    {484,
     {"%s chargé en %s ; à lancer en %s par la commande de votre moniteur",
      "%s loaded at %s; start it at %s with your monitor's command"}},
    {485, {"%s chargé en %s (sans adresse de départ)", "%s loaded at %s (no start address)"}},
    {486, {"%s ne peut pas être ouvert : %s", "%s cannot be opened: %s"}},
    {487,
     {"un binaire se charge à une adresse : FICHIER@ADRESSE (en hexadécimal)",
      "a binary file needs an address: FILE@ADDR (in hex)"}},
    {488,
     {"il ne tient pas dans $0000-$3FFF ou $8000-$DFFF",
      "it does not fit in $0000-$3FFF or $8000-$DFFF"}},
    {451,
     {"Fenêtre ramenée à %d % pour tenir dans l'écran", "Window reduced to %d% to fit the screen"}},
    // The file choosers' filters.
    {440, {"Fichiers bitmap (*.bmp)", "Bitmap Files (*.bmp)"}},
    {441, {"Fichiers PNG (*.png)", "PNG Files (*.png)"}},
    {442, {"Fichiers binaires (*.rom)", "Binary files (*.rom)"}},
    {443, {"Fichiers binaires (*.fnt)", "Binary files (*.fnt)"}},
    {444, {"Tous les fichiers (*)", "All Files (*)"}},
    {445,
     {"Programmes et binaires (*.bin *.rom *.s19 *.s28 *.s37 *.srec *.mot *.hex *.ihx *.k7 "
      "*.K7)",
      "Programs and binaries (*.bin *.rom *.s19 *.s28 *.s37 *.srec *.mot *.hex *.ihx *.k7 "
      "*.K7)"}},
    {446, {"Etats QORVA (*.qst)", "QORVA states (*.qst)"}},
    {447,
     {"Cassettes K7 et fichiers texte (*.k7 *.K7 *.txt)",
      "K7 tapes and text files (*.k7 *.K7 *.txt)"}},
    {448, {"Images de disquette (*.dsk *.img *.fd)", "Disk images (*.dsk *.img *.fd)"}},
    {449, {"Cassettes K7 (*.k7)", "K7 tapes (*.k7)"}},
    // Why a program file was refused.
    {410, {"ligne %d : ", "line %d: "}},
    {411, {"pas un enregistrement S", "not an S-record"}},
    {412, {"la longueur de l'enregistrement est fausse", "the record's length is wrong"}},
    {413, {"somme de contrôle fausse", "bad checksum"}},
    {414, {"type d'enregistrement S%c inconnu", "unknown record type S%c"}},
    {415, {"données au-delà de l'adresse $FFFF", "data beyond address $FFFF"}},
    {416, {"adresse de départ au-delà de $FFFF", "start address beyond $FFFF"}},
    {417, {"aucun enregistrement S", "no S-records"}},
    {418, {"pas un enregistrement Intel HEX", "not an Intel HEX record"}},
    {419, {"une adresse au-delà de $FFFF", "an address beyond $FFFF"}},
    {420, {"type d'enregistrement inconnu", "unknown record type"}},
    {421, {"pas d'enregistrement de fin de fichier", "no end-of-file record"}},
    {422,
     {"somme de contrôle fausse dans le bloc à l'octet %d",
      "bad checksum in the block at byte %d"}},
    {423, {"le bloc à l'octet %d est tronqué", "the block at byte %d is cut short"}},
    {424, {"aucun fichier binaire sur la cassette", "no binary file on the tape"}},
    {425, {"le fichier binaire n'a pas de bloc de fin", "the binary file has no end block"}},
    {426, {"un bloc incorrect dans le fichier binaire", "a bad block in the binary file"}},
    {427, {"plus grand que 64 Ko", "larger than 64 KB"}},
    {428, {"le fichier ne peut pas être lu", "cannot read the file"}},
    {429, {"le fichier est trop grand", "the file is too large"}},
    {404,
     {"%s fait %lld octets au lieu de %lld : les octets au-delà de sa fin gardent ce qu'ils "
      "valaient avant.",
      "%s is %lld bytes, not %lld: the bytes past its end keep what was there before."}},
    {405,
     {"%s fait %lld octets au lieu de %lld : seuls ses %lld premiers octets servent.",
      "%s is %lld bytes, not %lld: only its first %lld bytes are used."}},
    {290,
     {"Les réglages n'ont pas pu être enregistrés dans :", "The settings could not be saved to:"}},
    {291, {"Dossier des réglages", "Settings folder"}},
    {292,
     {"Un autre QORVA utilise déjà le dossier des réglages :\n%s\n\nCelui-ci peut "
      "fonctionner sans rien y écrire : ni ses réglages, ni aucune cassette (elles sont "
      "protégées en écriture). Ou bien il peut prendre un autre dossier.",
      "Another QORVA is already using the settings folder:\n%s\n\nThis one can run "
      "without writing anything: neither its settings nor any tape (tapes are write "
      "protected). Or it can take another folder."}},
    {293, {"Continuer sans écrire", "Run without writing"}},
    {294, {"Autre dossier...", "Another folder..."}},
    {295, {"Quitter", "Quit"}},
};

// Turns the rows of TEXTS into an array where the position is the text number, so a lookup is one
// index and not a search through the rows. It returns a reference to the one array it keeps, not a
// copy; the caller may hold it for the rest of the program but cannot write through it. It makes
// no range check, which is textIn's part: a number has to be tested against 0 and TEXT_COUNT
// before it indexes the result. The unnamed namespace keeps this function out of reach of other
// source files, so textIn is the one place that needs the test.
const std::array<LangText, TEXT_COUNT>& table() {
    // A static local is initialised the first time control reaches it, so the lambda runs once and
    // later calls go straight to the return. When several threads arrive together, the language
    // has one run the lambda while the others wait, so no lock is needed. TEXTS is constexpr, so
    // its rows are ready before any code runs, and a text can be asked for even while another
    // file's globals are being constructed. The lambda lets a loop fill the array and the array
    // still be const afterwards. It must not call table() or textIn itself: entering this
    // initialisation again from inside is undefined.
    static const std::array<LangText, TEXT_COUNT> byNumber = [] {
        // The empty braces matter: they value-initialise the whole array, so a number without a
        // row, such as 7 or 102, has null pointers for both languages. Without them those elements
        // would hold indeterminate pointers, and the null test at the end of textIn could let a
        // wild address through. The array holds pointers, so its size depends on TEXT_COUNT and
        // not on the length of the texts: the whole licence in row 6 takes the same room here as
        // the single word of row 5.
        std::array<LangText, TEXT_COUNT> all{};
        // Each row goes to the element that its own number names, so the row for 10, the File
        // menu's title, lands in all[10] wherever it stands in TEXTS. The loop takes its bounds
        // from TEXTS, so a new row is picked up with no row count to update; only TEXT_COUNT has
        // to grow when the new number reaches it. The cast to size_t changes just the type, as the
        // numbers in TEXTS are 0 or more. Elements that no row names keep the nulls they started
        // with.
        for (const NumberedText& entry : TEXTS)
            all[size_t(entry.number)] = entry.text;
        // Returned by value, and this value initialises byNumber. The local array ends with the
        // lambda, so a reference or pointer to it would be left dangling. Anything that has to be
        // changed or filled in must be done before this line, because byNumber is const and is
        // what lookups read until the program ends.
        return all;
    }();
    // The array has static storage, so the reference stays good after the return, which it would
    // not for an ordinary local. After the first call, table() does no more than see that byNumber
    // is ready and come here. Nothing writes to the array once it is built, so threads can read it
    // at the same time without a lock. Code that made the texts changeable at run time would lose
    // that property and would need its own locking.
    return byNumber;
}
} // namespace

// The pointer returned is to a string literal, not to a buffer, so the caller must not free or
// change it and may keep it for as long as it likes. A kept pointer does not follow a change of
// language; the caller has to ask again. For example textIn(24, 1) gives "Exit" and textIn(24, 0)
// gives "Quitter". The text comes exactly as written in TEXTS: the newlines, the & in menu titles,
// the spaces between a menu label and its key and the space that ends text 410 are all part of it.
const char* textIn(int n, int language) {
    // This test has to come before the array is indexed: the subscript does not promise a check,
    // and a negative n cast to size_t would become a huge index. Valid numbers start at 0, so the
    // last one accepted is TEXT_COUNT - 1; both -1 and TEXT_COUNT give "" and return without
    // building the array. Answering "" and not null lets the caller pass the result straight on to
    // code that needs a string. It also means that a wrong number shows up as a blank label or
    // message and not as an error.
    if (n < 0 || n >= TEXT_COUNT) return "";
    // n is 0 or more here, so the cast keeps its value. The reference avoids copying the element
    // and points into the static array, so it does not depend on anything local to this call. The
    // first time through, this line also builds the array, at the cost of one pass over TEXTS;
    // after that it is a plain index. Being in range does not mean that the number has a row: n =
    // 9 passes the test above and reaches an element whose pointers are null, so neither may be
    // used before the check on the last line.
    const LangText& text = table()[size_t(n)];
    // Language 1 is English; any other value, 0, 2 and -1 included, gives French, so no language
    // number is refused. With n = 198, language 1 picks "Cancel" and language 0 picks "Annuler". A
    // third language would take a field in LangText, a string in each row of TEXTS and a case
    // here; until the case exists, its number shows French. The new field would have to come after
    // the present two, since the rows fill them by position.
    const char* chosen = language == 1 ? text.english : text.french;
    // Turns the null of a gap into an empty string, so no path out of textIn returns null. For n =
    // 7, between the licence text 6 and the caption 8, the range test passes, both pointers are
    // null and the caller gets "". A row that leaves out its English string is treated alike:
    // English gives "", not the French text in its place, so a forgotten translation appears as a
    // blank. A caller cannot tell from the result whether the number was out of range, had no row
    // or had an empty text.
    return chosen ? chosen : "";
}
