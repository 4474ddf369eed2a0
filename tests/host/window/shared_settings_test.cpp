// The settings folder as the real program meets it: another program already running on it,
// files there that are not what they should be (a FIFO, a folder, a huge file), files that
// cannot be written, and what a write killed part-way left behind.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QPushButton>

#include "frontend/command_table.h"
#include "host/commands/extra_options.h"
#include "host/window_fixture.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "support/child_process.h"
#include "support/file_bytes.h"

namespace {
QAction* item(int id) {
    return mainWindow->commandAction(id);
}

// The lock another running program holds on `folder`: an open file of its own.
struct OtherProgram {
    int fd = -1;
    explicit OtherProgram(const std::string& folder) {
        fd = ::open((folder + "qorva.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~OtherProgram() {
        if (fd >= 0) ::close(fd);
    }
};

// A process number that names no running process any more.
pid_t deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    waitForChild(child);
    return child;
}

// A settings file whose tape slot names `tape`.
std::vector<uint8_t> settingsWithTape(const std::string& tape) {
    std::vector<uint8_t> bytes = settingsFile(1);
    bytes.resize(32 + 4);
    bytes.insert(bytes.end(), tape.begin(), tape.end());
    bytes.insert(bytes.end(), 3, 0);
    return bytes;
}
} // namespace

class SharedSettingsTest : public QObject {
    Q_OBJECT
  private slots:
    void aSecondProgramOnTheFolderIsToldAndWritesNothingThere_data();
    void aSecondProgramOnTheFolderIsToldAndWritesNothingThere();
    void anOptionsFileThatIsNoPlainFileOfOursIsNeitherReadNorReplaced_data();
    void anOptionsFileThatIsNoPlainFileOfOursIsNeitherReadNorReplaced();
    void theFileDialogKeepsItsStateInTheSettingsFolder();
    void settingsThatCannotBeSavedAreSaidOnce();
    void staleTemporariesAreRemovedAtStart();
};

void SharedSettingsTest::aSecondProgramOnTheFolderIsToldAndWritesNothingThere_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("run without writing") << "Run without writing";
    QTest::newRow("another folder") << "Another folder...";
    QTest::newRow("quit") << "Quit";
}

void SharedSettingsTest::aSecondProgramOnTheFolderIsToldAndWritesNothingThere() {
    QFETCH(QString, answer);
    ProgramRun run;
    run.writeSettings(settingsFile(1));
    const std::vector<uint8_t> settings = readFile(run.programDir + "qorva.ini");
    const std::string other = run.temp.path + "other/";
    std::filesystem::create_directories(other);
    OtherProgram first(run.programDir);
    QVERIFY(first.fd >= 0);

    DialogUser user;
    user.onBox = [&](QMessageBox* box) { clickButton(box, answer); };
    user.choose = [&](QFileDialog* chooser) {
        return chooser->fileMode() == QFileDialog::Directory
                   ? QString::fromStdString(run.temp.path + "other")
                   : QString();
    };
    MainWindow* started = run.start();
    QVERIFY(!user.seen.empty());
    QCOMPARE(user.seen.front().kind, QString("box"));
    QCOMPARE(user.seen.front().title, QString("Settings folder"));
    QVERIFY(user.seen.front().text.startsWith(QString::fromStdString(
        "Another QORVA is already using the settings folder:\n" + run.programDir + "\n")));

    if (answer == "Quit") {
        QVERIFY(!started);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        QVERIFY(started);
        const bool readOnly = answer == "Run without writing";
        QCOMPARE(machine.programDir, readOnly ? run.programDir : other);
        QCOMPARE(machine.settingsReadOnly, readOnly ? 1 : 0);
        machine.settings.tapeWriteProtect = 0;
        QCOMPARE(tapeRefusesWrites(), readOnly);
        // The user changes the window, an option and the recent files; none of it is written
        // into the other program's folder.
        mainWindow->resize(mainWindow->width() + 200, mainWindow->height() + 100);
        item(COMMAND_CRISP_PICTURE)->trigger();
        run.close();
        QCOMPARE(std::filesystem::exists(other + "qorva.ini"), !readOnly);
        QCOMPARE(std::filesystem::exists(other + "qorva-options.ini"), !readOnly);
    }
    QVERIFY(!mainWindow);
    QVERIFY(readFile(run.programDir + "qorva.ini") == settings);
    QVERIFY(!std::filesystem::exists(run.programDir + "qorva-options.ini"));
    QCOMPARE(user.count("box"), 1);
}

void SharedSettingsTest::anOptionsFileThatIsNoPlainFileOfOursIsNeitherReadNorReplaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("larger than any of ours") << "large";
}

void SharedSettingsTest::anOptionsFileThatIsNoPlainFileOfOursIsNeitherReadNorReplaced() {
    QFETCH(QString, kind);
    ProgramRun run;
    run.writeSettings(settingsFile(1));
    const std::string options = run.programDir + "qorva-options.ini";
    // The large one asks for the crisp picture in its first lines.
    const std::string large = "[display]\ncrispPicture=true\n" + std::string(70 * 1024, '\n');
    if (kind == "fifo") QCOMPARE(::mkfifo(options.c_str(), 0600), 0);
    if (kind == "folder") std::filesystem::create_directory(options);
    if (kind == "large") run.temp.write("config/qorva/qorva-options.ini", large);
    DialogUser user;
    QVERIFY(run.start()); // a FIFO with no writer must not hold the start
    QVERIFY(!crispPicture());

    user.seen.clear();
    item(COMMAND_CRISP_PICTURE)->trigger();
    QVERIFY(crispPicture()); // on for this run, but not saved: said once
    item(COMMAND_CRISP_PICTURE)->trigger();
    QCOMPARE(user.count("box"), 1);
    QCOMPARE(user.seen.front().text,
             QString::fromStdString("The settings could not be saved to:\n" + options));
    run.close();
    QCOMPARE(user.count("box"), 1);
    if (kind == "fifo") QVERIFY(std::filesystem::is_fifo(options));
    if (kind == "folder") QVERIFY(std::filesystem::is_directory(options));
    if (kind == "large") QCOMPARE(std::filesystem::file_size(options), large.size());
}

void SharedSettingsTest::theFileDialogKeepsItsStateInTheSettingsFolder() {
    const std::string ours = "QtProject.conf";
    {
        ProgramRun run;
        run.writeSettings(settingsFile(1));
        DialogUser user;
        QVERIFY(run.start());
        QCOMPARE(user.count("file"), 2); // the ROM and font choosers of the cold start
        run.close();
        QVERIFY(std::filesystem::is_regular_file(run.programDir + ours));
        QVERIFY(!std::filesystem::exists(run.temp.path + "config/" + ours));
    }
    // A FIFO there holds no chooser: the state is then kept nowhere.
    ProgramRun run;
    run.writeSettings(settingsFile(1));
    QCOMPARE(::mkfifo((run.programDir + ours).c_str(), 0600), 0);
    DialogUser user;
    QVERIFY(run.start());
    QCOMPARE(user.count("file"), 2);
    run.close();
    QVERIFY(std::filesystem::is_fifo(run.programDir + ours));
    QVERIFY(!std::filesystem::exists(run.temp.path + "config/" + ours));
}

void SharedSettingsTest::settingsThatCannotBeSavedAreSaidOnce() {
    ProgramRun run;
    run.writeSettings(settingsFile(1));
    DialogUser user;
    QVERIFY(run.start());
    user.seen.clear();
    // qorva.ini becomes a folder while the program runs: the window's size cannot be kept.
    const std::string ini = run.programDir + "qorva.ini";
    std::filesystem::remove(ini);
    std::filesystem::create_directory(ini);
    mainWindow->resize(mainWindow->width() + 100, mainWindow->height());
    run.close();
    QCOMPARE(user.count("box"), 1);
    QCOMPARE(user.seen.front().text,
             QString::fromStdString("The settings could not be saved to:\n" + ini));
    QVERIFY(std::filesystem::is_directory(ini));
}

void SharedSettingsTest::staleTemporariesAreRemovedAtStart() {
    ProgramRun run;
    const std::string tapes = run.temp.path + "tapes/";
    run.temp.write("tapes/t.k7", "");
    run.writeSettings(settingsWithTape(tapes + "t.k7"));
    const std::string dead = std::to_string(deadProcess());
    const std::string stale[] = {run.programDir + ".qorva" + dead + "_0.tmp",
                                 tapes + ".qorva" + dead + "_0.tmp"};
    for (const std::string& file : stale)
        writeFile(file, std::vector<uint8_t>(1000, 0x55));
    const std::string live = tapes + ".qorva" + std::to_string(::getppid()) + "_0.tmp";
    writeFile(live, {1});
    DialogUser user;
    QVERIFY(run.start());
    QCOMPARE(machine.settings.tapeImageDir, tapes);
    for (const std::string& file : stale)
        QVERIFY2(!std::filesystem::exists(file), file.c_str());
    QVERIFY(std::filesystem::exists(live)); // another program's write under way
}

QTEST_MAIN(SharedSettingsTest)
#include "shared_settings_test.moc"
