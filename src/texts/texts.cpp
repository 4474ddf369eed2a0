#include "texts/texts.h"

#include <array>
#include <cstddef>

namespace {
struct NumberedText {
    int number;
    LangText text;
};

constexpr NumberedText TEXTS[] = {
    // Main window title and about dialog.
    {0,
     {" QORVA BETA %s - Emulateur du Goupil G3 en mode 68B09  (2 Mhz)",
      " QORVA BETA %s - Emulator of the GOUPIL G3 68B09 mode  (2 Mhz)"}},
    {1, {"QORVA - Version %s", "QORVA - Version %s"}},
    {2,
     {"Emulateur pour Windows du Goupil G3 en mode 6809.",
      "Emulator for Windows of the Goupil G3 in 6809 mode."}},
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
      "F9             mise au point\n"
      "F10, Alt       le menu (Alt+lettre ouvre ce menu)\n"
      "F11            accéléré, ou retour à la vitesse choisie\n"
      "F12            copie d'écran dans le dossier de QORVA (QORVA01.bmp...)\n"
      "Maj+Inser      tape le texte du presse-papier (Echap l'arrête)\n"
      "Les autres touches sont tapées sur le clavier du Goupil G3.",
      "Pause          pauses the processor\n"
      "other keys     resume after a pause (so does a click in the window)\n"
      "Esc            resets the program (Esc also reaches the machine)\n"
      "Scroll Lock    the machine's power switch\n"
      "Page Up        full screen\n"
      "Page Down      back to the window\n"
      "F9             debugger\n"
      "F10, Alt       the menu (Alt+letter opens that menu)\n"
      "F11            warp, or back to the set speed\n"
      "F12            screenshot in QORVA's folder (QORVA01.bmp...)\n"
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
      "  Pause processeur                          pause, ou reprise\n"
      "  Accéléré                                  aussi vite que possible, sans son (F11)\n"
      "  Initialisation prog.                      comme Echap\n"
      "  Démarrage à froid                         relit les images, remet à zéro\n"
      "  Quitter                                   enregistre les paramètres et ferme\n"
      "Options\n"
      "  Paramètres                                langue, fréquence, eproms, écran\n"
      "  Périphériques                             lecteurs connectés, protection\n"
      "  Mise au point                             registres, désassemblage, mémoire\n"
      "  Image nette (multiples entiers)           agrandie d'un nombre entier de fois\n"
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
      "  Processor pause                           pause, or resume\n"
      "  Warp                                      as fast as possible, muted (F11)\n"
      "  Reset program                             as Esc\n"
      "  Hard reset                                reloads the images, starts afresh\n"
      "  Exit                                      saves the settings and closes\n"
      "Options\n"
      "  Settings                                  language, frequency, eproms, screen\n"
      "  Devices                                   connected units, write protection\n"
      "  Debugger                                  registers, disassembly, memory\n"
      "  Crisp picture (whole multiples)           enlarged a whole number of times\n"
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
    {260,
     {"Les réglages n'ont pas pu être enregistrés dans :", "The settings could not be saved to:"}},
    {261, {"Dossier des réglages", "Settings folder"}},
    {262,
     {"Un autre QORVA utilise déjà le dossier des réglages :\n%s\n\nCelui-ci peut "
      "fonctionner sans rien y écrire : ni ses réglages, ni aucune cassette (elles sont "
      "protégées en écriture). Ou bien il peut prendre un autre dossier.",
      "Another QORVA is already using the settings folder:\n%s\n\nThis one can run "
      "without writing anything: neither its settings nor any tape (tapes are write "
      "protected). Or it can take another folder."}},
    {263, {"Continuer sans écrire", "Run without writing"}},
    {264, {"Autre dossier...", "Another folder..."}},
    {265, {"Quitter", "Quit"}},
};

const std::array<LangText, TEXT_COUNT>& table() {
    static const std::array<LangText, TEXT_COUNT> byNumber = [] {
        std::array<LangText, TEXT_COUNT> all{};
        for (const NumberedText& entry : TEXTS)
            all[size_t(entry.number)] = entry.text;
        return all;
    }();
    return byNumber;
}
} // namespace

const char* textIn(int n, int language) {
    if (n < 0 || n >= TEXT_COUNT) return "";
    const LangText& text = table()[size_t(n)];
    const char* chosen = language == 1 ? text.english : text.french;
    return chosen ? chosen : "";
}
