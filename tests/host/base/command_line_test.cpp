// The windowed program's command line: what it accepts and refuses, and that what it names
// holds for that run only.
#include <QMenuBar>

#include "formats/program_files.h"
#include "headless/screen_text.h"
#include "host/base/window_options.h"
#include "host/dialogs/file_chooser.h"
#include "host/window/main_window.h"
#include "host/window/status_parts.h"
#include "host/window_fixture.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "machine/settings.h"
#include "settings/recent_media.h"

namespace {
// Covers the command line at two levels: the parser alone, and whole runs of the program. Words go
// through parse() into a WindowOptions, readWindowOptionFiles() checks and reads the files it
// names, and startProgram() acts on the result. The run tests then look at the global machine and
// the main window, close the run, and read back the saved settings, because the point is that an
// option changes the run but not the file.
std::string currentFolder() {
    return std::filesystem::current_path().string() + "/";
}

bool parse(const QStringList& words, WindowOptions& options, std::string& error) {
    // Takes the place of argv[0]. The parser must pass over it: otherwise "qorva" would be the
    // first bare word and so the file to open.
    std::vector<std::string> storage = {"qorva"};
    for (const QString& word : words)
        storage.push_back(word.toStdString());
    // Pointers are taken only once storage is complete: a push_back that reallocates would move
    // the strings and leave earlier c_str() pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& word : storage)
        argv.push_back(word.c_str());
    return parseWindowOptions(int(argv.size()), argv.data(), options, error);
}

std::string shipped(const char* name) {
    return installedDataDir().toStdString() + "/" + name;
}

// A settings file of the given language whose ROM and font slots name the shipped files.
std::vector<uint8_t> settingsNamingShippedFiles(int language) {
    std::vector<uint8_t> bytes = settingsFile(language);
    // The slot strings begin at offset 32, where savedSettings() also looks for them, so the
    // header is brought to exactly that length first.
    bytes.resize(32);
    // A string's place in the row is its slot number, so unnamed slots still need their
    // terminator: an empty slot is a single zero byte. Leaving one out would shift all later paths
    // down by a slot.
    for (int slot = 0; slot < 7; ++slot) {
        const std::string path = slot == SLOT_ROM    ? shipped("qorva-monitor.rom")
                                 : slot == SLOT_FONT ? shipped("qorva-font.fnt")
                                                     : std::string();
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    return bytes;
}

// The seven slot strings of a saved settings file, and its language byte.
struct SavedSettings {
    // Stays -1 when the file cannot be opened or is too short to hold the byte, so it cannot be
    // mistaken for French (0) or English (1).
    int language = -1;
    std::vector<std::string> paths;
};
SavedSettings savedSettings(const ProgramRun& run) {
    QFile ini(QString::fromStdString(run.programDir + "qorva.ini"));
    SavedSettings saved;
    // A file that cannot be opened gives an empty path list, so check its size before indexing by
    // slot.
    if (!ini.open(QIODevice::ReadOnly)) return saved;
    const QByteArray bytes = ini.readAll();
    saved.language = bytes.size() > 1 ? bytes[1] : -1;
    // Splitting at the zero bytes also yields whatever follows the seventh terminator; the second
    // mid() drops that. Empty slots stay as empty strings, which keeps index and slot number
    // equal.
    for (const QByteArray& text : bytes.mid(32).split('\0').mid(0, 7))
        saved.paths.push_back(text.toStdString());
    return saved;
}
} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name without the ending.
class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    void acceptedOptions();
    void refusedOptions_data();
    void refusedOptions();
    void filesAreCheckedBeforeTheWindowOpens_data();
    void filesAreCheckedBeforeTheWindowOpens();
    void optionsHoldForTheRunAndTheSettingsFileKeepsItsValues();
    void whatTheUserChangesInTheProgramIsSaved();
    void aFirstStartWithALanguageGreetsInItButKeepsTheLocale();
    void aFileGivenIsOpenedAndStartedAsByHand();
};

void CommandLineTest::acceptedOptions() {
    WindowOptions options;
    std::string error;
    QVERIFY(parse({"--rom", "m.rom", "--font", "/abs/f.fnt", "--tape", "../t.k7", "--load",
                   "p.bin@$1000", "--load", "q.s19", "--fullscreen", "--lang", "en", "-platform",
                   "offscreen", "--style", "fusion", "-reverse", "stray.k7"},
                  options, error));
    // Relative names are completed with the current folder while parsing, so a later change of
    // folder does not alter which file is meant.
    QCOMPARE(options.romPath, currentFolder() + "m.rom");
    QCOMPARE(options.fontPath, std::string("/abs/f.fnt"));
    // currentFolder() ends in a slash, so the first parent_path() only removes that slash and the
    // second goes up: /a/b/ becomes /a/b, then /a, giving /a/t.k7.
    QCOMPARE(options.tapePath,
             std::filesystem::path(currentFolder()).parent_path().parent_path().string() + "/t.k7");
    QCOMPARE(options.loads.size(), size_t(2));
    QCOMPARE(options.loads[0].path, currentFolder() + "p.bin");
    QCOMPARE(options.loads[0].address, 0x1000u);
    // Tells the two kinds of load apart: a raw binary goes to the address after the @, while
    // S-records carry their own.
    QVERIFY(!options.loads[0].ownAddresses);
    QCOMPARE(options.loads[1].path, currentFolder() + "q.s19");
    QVERIFY(options.loads[1].ownAddresses);
    QVERIFY(options.fullScreen);
    QCOMPARE(options.language, 1);
    // The toolkit's options are its own; the first bare word is the file to open, any other
    // is kept only to be said to be ignored.
    QCOMPARE(options.openPath, currentFolder() + "stray.k7");
    // Shows that "offscreen" and "fusion" were taken as values of the toolkit's options, not as
    // bare words. -reverse takes no value, so stray.k7 after it is still the file to open.
    QVERIFY(options.ignored.empty());
    QVERIFY(!options.noAutostart);
    QVERIFY(!options.help && !options.version);

    WindowOptions none;
    QVERIFY(parse({}, none, error));
    QVERIFY(none.romPath.empty() && none.fontPath.empty() && none.tapePath.empty());
    // Language needs -1 for "not given", since 0 already means French.
    QVERIFY(none.loads.empty() && !none.fullScreen && none.language == -1);

    WindowOptions opening;
    QVERIFY(parse({"--no-autostart", "game.bin@$2000", "other.k7"}, opening, error));
    // Unlike --load, the bare word keeps its @ address here; it is not split off while parsing.
    QCOMPARE(opening.openPath, currentFolder() + "game.bin@$2000");
    QCOMPARE(opening.ignored, std::vector<std::string>{"other.k7"});
    QVERIFY(opening.noAutostart);

    WindowOptions asking;
    // Asking for help or the version is not an error: parsing succeeds and both flags are set for
    // the caller to act on.
    QVERIFY(parse({"-h", "--version"}, asking, error));
    QVERIFY(asking.help && asking.version);
}

void CommandLineTest::refusedOptions_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error");
    // A valid option comes first, so the row also shows that the parser goes on past it and names
    // the word that is really wrong.
    QTest::newRow("unknown long") << QStringList{"--rom", "m.rom", "--speed"}
                                  << "unknown option --speed (see --help)";
    QTest::newRow("unknown short") << QStringList{"-x"} << "unknown option -x (see --help)";
    QTest::newRow("rom without file") << QStringList{"--rom"} << "--rom needs a value";
    // An empty word is refused like a missing one, so it cannot pass for a tape in the current
    // folder.
    QTest::newRow("empty tape name") << QStringList{"--tape", ""} << "--tape needs a value";
    QTest::newRow("language") << QStringList{"--lang", "de"} << "--lang takes fr or en, not de";
    QTest::newRow("raw load without address")
        << QStringList{"--load", "p.bin"}
        << "--load needs FILE@ADDR with ADDR 1 to 4 hex digits (after $ or 0x if you like), "
           "not p.bin";
    // Four hex digits reach $FFFF, the top of a 16-bit address; 10000 would be one past it.
    QTest::newRow("address of five digits")
        << QStringList{"--load", "p.bin@10000"}
        << "--load needs FILE@ADDR with ADDR 1 to 4 hex digits (after $ or 0x if you like), "
           "not p.bin@10000";
    // Refused from the name alone, before any attempt to read p.s19.
    QTest::newRow("address for a file that has its own")
        << QStringList{"--load", "p.s19@1000"}
        << "--load p.s19 holds its own addresses: give it without @ADDR";
}

void CommandLineTest::refusedOptions() {
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    WindowOptions options;
    std::string message;
    QVERIFY(!parse(words, options, message));
    // The whole message must match here, whereas the file checks further down compare only its
    // beginning.
    QCOMPARE(QString::fromStdString(message), error);
}

void CommandLineTest::filesAreCheckedBeforeTheWindowOpens_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error"); // with {} for the temporary folder
    QTest::newRow("missing ROM") << QStringList{"--rom", "none.rom"}
                                 << "cannot read the ROM image {}none.rom";
    QTest::newRow("font is a folder")
        << QStringList{"--font", "sub"} << "cannot read the font image {}sub";
    QTest::newRow("missing tape") << QStringList{"--tape", "none.k7"}
                                  << "cannot read the tape {}none.k7";
    // Four bytes from $3FFE end at $4001, two past the end of the lower area. The start address
    // alone would look acceptable.
    QTest::newRow("load beyond program RAM")
        << QStringList{"--load", "four.bin@3FFE"}
        << "{}four.bin (4 bytes) does not fit in $0000-$3FFF or $8000-$DFFF at that address";
    // $F100-$F103 lies above $DFFF, so here even the first byte is outside both areas.
    QTest::newRow("load into the monitor's workspace")
        << QStringList{"--load", "four.bin@F100"}
        << "{}four.bin (4 bytes) does not fit in $0000-$3FFF or $8000-$DFFF at that address";
    // The expected text stops after the colon because the rest is the loader's own reason, which
    // this row leaves open.
    QTest::newRow("broken S-records")
        << QStringList{"--load", "bad.s19"} << "cannot load {}bad.s19: ";
    // The file to open, in English on the terminal unless French is asked for.
    QTest::newRow("missing file to open")
        << QStringList{"none.k7"} << "{}none.k7 cannot be opened: cannot read the file";
    // Parsing accepts this word; the missing address is only reported when the file is to be read.
    QTest::newRow("binary to open without an address")
        << QStringList{"four.bin"}
        << "{}four.bin cannot be opened: a binary file needs an address: FILE@ADDR (in hex)";
    // Shows that --lang also decides the language of messages given before there is a window.
    QTest::newRow("broken S-records to open, in French")
        << QStringList{"--lang", "fr", "bad.s19"}
        << QString::fromUtf8("{}bad.s19 ne peut pas être ouvert : ligne 1 : ");
}

void CommandLineTest::filesAreCheckedBeforeTheWindowOpens() {
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    TempDir temp;
    // The length is given because the last byte is zero: built from the bare literal, the string
    // would end after three bytes and the "(4 bytes)" in the messages would not match.
    temp.write("four.bin", std::string("\x86\x2A\x39\x00", 4));
    temp.write("bad.s19", std::string("S1XX\n"));
    std::filesystem::create_directories(temp.file("sub"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The rows use bare names, and parse() completes them with the current folder, so it has to be
    // the temporary one during that call.
    std::filesystem::current_path(temp.path);
    WindowOptions options;
    std::string message;
    const bool parsed = parse(words, options, message);
    // Put back before the first check, because a failing QVERIFY returns at once and would leave
    // the following tests in the temporary folder.
    std::filesystem::current_path(before);
    QVERIFY(parsed);
    QVERIFY(!readWindowOptionFiles(options, message));
    // replace() changes the string it is called on, so it works on a copy. The folder path ends in
    // a slash, so {} stands directly before the file name.
    const QString expected = QString(error).replace("{}", QString::fromStdString(temp.path));
    QVERIFY2(QString::fromStdString(message).startsWith(expected), message.c_str());

    // The same files, fitting, are read into what the first cold start places.
    WindowOptions fits;
    // $1000-$1003 lies inside the lower area, so the same four bytes that other rows see refused
    // are accepted.
    fits.loads = {{temp.file("four.bin"), 0x1000, false}};
    QVERIFY(readWindowOptionFiles(fits, message));
    QCOMPARE(fits.loaded.size(), size_t(1));
    QCOMPARE(fits.loaded[0].address, 0x1000u);
    QCOMPARE(fits.loaded[0].bytes.size(), size_t(4));
}

void CommandLineTest::optionsHoldForTheRunAndTheSettingsFileKeepsItsValues() {
    ProgramRun run;
    run.writeSettings(settingsNamingShippedFiles(0));
    // A baseline: what a run without options saves.
    {
        DialogUser user;
        QVERIFY(run.start());
        run.close();
    }
    // Expected values come from a real run rather than from the bytes written above, so anything
    // saving does by itself is not blamed on the options.
    const SavedSettings baseline = savedSettings(run);
    QCOMPARE(baseline.paths.size(), size_t(7));
    QCOMPARE(baseline.paths[SLOT_ROM], shipped("qorva-monitor.rom"));

    // The same 16 KB monitor under another name: it starts and greets as usual, and only the file
    // name shows which image was used.
    const std::string otherRom = run.temp.write(
        "media/other.rom", std::vector<uint8_t>(machine.romImage, machine.romImage + 16384));
    const std::string tape = run.temp.write("media/notes.txt", std::string("HELLO\n"));
    const std::string program = run.temp.write("media/prog.bin", std::string("\x86\x2A\x39"));
    WindowOptions options;
    options.romPath = otherRom;
    options.tapePath = tape;
    options.language = 1;
    options.fullScreen = true;
    options.loads = {{program, 0x1000, false}};
    std::string error;
    // Must come before startProgram(): it fills options.loaded, from which the program bytes are
    // placed at the cold start.
    QVERIFY(readWindowOptionFiles(options, error));
    DialogUser user;
    QVERIFY(startProgram(options));
    // Nothing asked: the ROM comes from the option, the font from the settings file.
    QCOMPARE(user.seen.size(), size_t(0));
    QCOMPARE(machine.settings.romImageName, std::string("other.rom"));
    // The text tape became a K7 tape of the same name.
    QCOMPARE(machine.settings.tapeImageName, std::string("notes.k7"));
    QVERIFY(machine.tapeLoaded);
    QCOMPARE(machine.settings.language, 1);
    QCOMPARE(mainWindow->menuBar()->actions().at(0)->text(), QString("&File"));
    QCOMPARE(machine.fullScreen, 1);
    // prog.bin holds 86 2A 39, so from $1000 the first byte lands at $1000 and the last at $1002.
    QCOMPARE(machine.bankedRam[0][0x1000], uint8_t(0x86));
    QCOMPARE(machine.bankedRam[0][0x1002], uint8_t(0x39));
    QTRY_VERIFY_WITH_TIMEOUT(screenLines().size() > 1 && screenLines()[0] == "QORVA monitor 1.0",
                             3000);
    run.close();

    // The settings file is as a run without options leaves it.
    const SavedSettings saved = savedSettings(run);
    // The run itself was in English (1); the file must still say French.
    QCOMPARE(saved.language, 0);
    QCOMPARE(saved.paths, baseline.paths);
}

void CommandLineTest::whatTheUserChangesInTheProgramIsSaved() {
    ProgramRun run;
    run.writeSettings(settingsNamingShippedFiles(1));
    const std::string chosenRom = run.temp.write(
        "media/chosen.rom", std::vector<uint8_t>(machine.romImage, machine.romImage + 16384));
    WindowOptions options;
    // The option names the same ROM as the settings file, and the language matches too, so a
    // different value in the saved file can only come from the changes made below.
    options.romPath = shipped("qorva-monitor.rom");
    options.tapePath = run.temp.write("media/notes.txt", std::string("HELLO\n"));
    options.language = 1;
    DialogUser user;
    QVERIFY(startProgram(options));
    // In the program the user picks another ROM image and French, as the settings dialog
    // stores them; the tape stays as the option named it.
    machine.chosenPath = chosenRom;
    // Works from machine.chosenPath, so that has to be set before this call.
    splitChosenPath(SLOT_ROM);
    machine.settings.language = 0;
    run.close();

    const SavedSettings saved = savedSettings(run);
    QCOMPARE(saved.language, 0);
    QCOMPARE(saved.paths[SLOT_ROM], chosenRom);
    QCOMPARE(saved.paths[SLOT_FONT], shipped("qorva-font.fnt"));
    // Looks for the bare stem, which catches both notes.txt and the notes.k7 made from it.
    QVERIFY(saved.paths[SLOT_TAPE].find("notes") == std::string::npos);
}

void CommandLineTest::aFirstStartWithALanguageGreetsInItButKeepsTheLocale() {
    // Set before the start because no settings file is written in this test: the language to be
    // saved then has to come from the locale.
    qputenv("LANG", "fr_FR.UTF-8");
    ProgramRun run;
    DialogUser user;
    WindowOptions options;
    options.language = 1;
    QVERIFY(startProgram(options));
    qputenv("LANG", "C");
    // Guards the index below; a first start may show further dialogs, but the greeting has to be
    // the first.
    QVERIFY(user.seen.size() >= 1);
    QCOMPARE(user.seen[0].kind, QString("about"));
    QCOMPARE(user.seen[0].title, QString(" About QORVA"));
    QCOMPARE(machine.settings.language, 1);
    run.close();
    // LANG is already C again when the run closes, so the 0 shows that the locale's language was
    // settled at the start and outlived the English option.
    QCOMPARE(savedSettings(run).language, 0);
}

// The moc include is needed because the Q_OBJECT class is declared in this source file, not in a
// header. A slot may still be defined below it, since the class already declares it.
QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"

void CommandLineTest::aFileGivenIsOpenedAndStartedAsByHand() {
    ProgramRun run;
    run.writeSettings(settingsNamingShippedFiles(1));
    // LDA #$2A, STA $2000, RTS at $1000, on a tape as qorva-asm -f k7 writes it.
    ProgramFile program;
    // Six bytes, so the tape occupies $1000-$1005, the range the monitor reports after loading.
    program.segments.push_back({0x1000, {0x86, 0x2A, 0xB7, 0x20, 0x00, 0x39}});
    program.start = 0x1000;
    const std::string tape = run.temp.write("media/game.k7", writeK7Binary(program, "game"));
    WindowOptions options;
    // Given as the file to open rather than with --tape, which is what makes the program load and
    // start it as well as insert it.
    options.openPath = tape;
    std::string error;
    QVERIFY(readWindowOptionFiles(options, error));
    DialogUser user;
    QVERIFY(startProgram(options));
    QCOMPARE(mainWindow->statusParts()->message(),
             QString("Tape inserted: game.k7; loaded with L, started with G $1000"));
    // $2A at $2000 can be stored only by the program itself, so this waits for it to have run, not
    // merely to have been loaded.
    QTRY_VERIFY_WITH_TIMEOUT(machine.bankedRam[0][0x2000] == 0x2A, 5000);
    QTRY_VERIFY(screenText().find("Loading GAME.BIN\nLoaded 1000-1005\n> G 1000\nA=2A") !=
                std::string::npos);
    QCOMPARE(user.seen.size(), size_t(0));
    QCOMPARE(readRecentMedia(run.programDir), (std::vector<RecentMedia>{{SLOT_TAPE, tape}}));
    run.close();

    // --no-autostart only inserts, and says how to start it.
    options.noAutostart = true;
    QVERIFY(startProgram(options));
    QCOMPARE(mainWindow->statusParts()->message(),
             QString("Tape inserted: game.k7; load it with L, then G $1000"));
    // Gives an automatic start time to show itself; checked at once, the absence of "Loading"
    // would prove nothing.
    QTest::qWait(300);
    QVERIFY(screenText().find("Loading") == std::string::npos);
    // Still at the beginning: nothing has been read from the tape.
    QCOMPARE(machine.tapePosition, 0);
}
