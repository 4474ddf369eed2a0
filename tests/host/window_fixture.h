// Running the real windowed program inside a Qt Test: a fresh settings folder per run, and a
// user who answers every modal dialog as the test says and keeps a log of what was shown.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "host/window/main_window.h"
#include "host/window/startup.h"
#include "support/temp_dir.h"

struct SeenDialog {
    QString kind;             // "about", "file", "box"
    QString title;            // window title (for a box: its caption)
    QString text;             // a box's text, the about dialog's version line, a chooser's folder
    bool windowShown = false; // whether the main window was on screen at that moment
};

// Answers modal dialogs as they come: the about dialog is accepted, file choosers are
// cancelled unless `choose` gives a path, boxes are accepted after `onBox` ran.
class DialogUser : public QObject {
  public:
    std::vector<SeenDialog> seen;
    std::function<QString(QFileDialog*)> choose = [](QFileDialog*) { return QString(); };
    std::function<void(QMessageBox*)> onBox = [](QMessageBox*) {};
    std::function<void(QDialog*)> onDialog = [](QDialog*) {};

    DialogUser() {
        poller.setInterval(2);
        connect(&poller, &QTimer::timeout, this, [this] { answer(); });
        poller.start();
    }

    int count(const QString& kind) const {
        int n = 0;
        for (const SeenDialog& d : seen)
            n += d.kind == kind;
        return n;
    }

  private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || busy) return;
        busy = true;
        SeenDialog d;
        d.title = modal->windowTitle();
        d.windowShown = mainWindow && mainWindow->isVisible();
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            d.kind = "file";
            d.text = chooser->directory().absolutePath();
            seen.push_back(d);
            const QString path = choose(chooser);
            if (path.isEmpty()) {
                chooser->reject();
            } else {
                chooser->selectFile(path);
                QMetaObject::invokeMethod(chooser, "accept");
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            d.kind = "box";
            d.text = box->text();
            seen.push_back(d);
            onBox(box);
            box->done(QMessageBox::Ok);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            d.kind = dialog->objectName() == "aboutDialog" ? "about" : "dialog";
            if (auto* version = dialog->findChild<QGroupBox*>("versionBox"))
                d.text = version->title();
            seen.push_back(d);
            onDialog(dialog);
            dialog->accept();
        }
        busy = false;
    }

    QTimer poller;
    bool busy = false;
};

// Clicks the box's button that reads `text`; false when it has none.
inline bool clickButton(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text) {
            button->click();
            return true;
        }
    return false;
}

// One run of the program with its own folders: the per-user settings folder is
// <temp>/config/qorva/, the current folder <temp>/work/ (no qorva.ini in it), the home folder
// <temp>/home/ with its pictures folder <temp>/home/Pictures/.
struct ProgramRun {
    TempDir temp;
    std::string workDir = temp.path + "work/";
    std::string programDir = temp.path + "config/qorva/";
    std::string homeDir = temp.path + "home/";
    std::string picturesDir = temp.path + "home/Pictures/";

    ProgramRun() {
        std::filesystem::create_directories(workDir);
        std::filesystem::create_directories(picturesDir);
        setenv("XDG_CONFIG_HOME", (temp.path + "config").c_str(), 1);
        setenv("HOME", homeDir.c_str(), 1);
        if (chdir(workDir.c_str()) != 0) std::abort();
    }
    ~ProgramRun() {
        close();
        if (chdir("/") != 0) std::abort();
    }
    // Writes a settings file for the next start.
    void writeSettings(const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories(programDir);
        temp.write("config/qorva/qorva.ini", bytes);
    }
    MainWindow* start() { return startProgram(); }
    void close() {
        if (mainWindow) mainWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A valid settings file: format 4, the given language, all defaults otherwise, no files.
inline std::vector<uint8_t> settingsFile(int language) {
    std::vector<uint8_t> b(32, 0);
    b[0] = 4;
    b[1] = uint8_t(language);
    b[3] = 0x1F;
    b[4] = 2000 >> 8;
    b[5] = 2000 & 0xFF;
    b[8] = 100;
    b[10] = 100;
    b[11] = 0x1F;
    b[12] = 3;
    b[14] = 15;
    b[15] = 0x22;
    b[18] = 0xF0;
    for (int slot = 0; slot < 7; ++slot)
        b.push_back(0);
    return b;
}

// A test class whose tests each start the program afresh: `run` is the program, `user`
// answers the boxes it shows (deleted by a test that answers them itself).
class ProgramTest : public QObject {
  protected:
    ProgramRun* run = nullptr;
    DialogUser* user = nullptr;

    // Starts with a settings file in `language`, then lets it run past the cold start, with
    // the monitor waiting for keys, for `settleMs`; forgets the boxes seen meanwhile.
    bool startProgramRun(int language = 1, int settleMs = 100) {
        run = new ProgramRun;
        run->writeSettings(settingsFile(language));
        user = new DialogUser;
        if (!run->start()) return false;
        QTest::qWait(settleMs);
        user->seen.clear();
        return true;
    }
    void stopProgramRun() {
        delete run;
        run = nullptr;
        delete user;
        user = nullptr;
    }
};
