// The settings, devices and help commands in the running window, and what they change
// found again in qorva.ini and at the next start.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QWindow>

#include "host/dialogs/devices_dialog.h"
#include "host/dialogs/help_window.h"
#include "host/dialogs/settings_dialog.h"
#include "host/window/display_widget.h"
#include "host/window_fixture.h"
#include "machine/machine_state.h"
#include "frontend/command_table.h"

namespace {
// The machine goes on running behind a modal dialog: its cycle-driven cursor counter moves.
void expectMachineRunning() {
    const int counter = machine.blinkCounter;
    QTRY_VERIFY(machine.blinkCounter != counter);
    QCOMPARE(machine.paused, 0);
}

QByteArray savedSettings(const ProgramRun& run) {
    QFile ini(QString::fromStdString(run.programDir + "qorva.ini"));
    return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
}
} // namespace

class DialogsFromMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void changesSurviveARestartByteForByte() {
        ProgramRun run;
        run.writeSettings(settingsFile(0));
        DialogUser user;
        QVERIFY(run.start());
        QTest::qWait(50);
        user.seen.clear();

        // Help first, a window of its own beside the machine, in French.
        mainWindow->commandAction(COMMAND_HELP)->trigger();
        HelpWindow* help = mainWindow->findChild<HelpWindow*>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), QString(" QORVA aide"));
        expectMachineRunning();

        // Settings: English, amber, 150%, 3000 kHz, then OK.
        user.onDialog = [](QDialog* dialog) {
            auto* settings = qobject_cast<SettingsDialog*>(dialog);
            QVERIFY(settings);
            expectMachineRunning();
            settings->languageButton(1)->click();
            settings->colourButton(2)->click();
            settings->sizeButton(2)->click();
            settings->frequencyEdit()->setText("3000");
            settings->okButton()->click();
        };
        mainWindow->commandAction(COMMAND_SETTINGS)->trigger();
        QCOMPARE(user.seen.size(), size_t(1));
        QCOMPARE(user.seen[0].title, QString(" QORVA paramètres"));
        QCOMPARE(machine.settings.language, 1);
        QCOMPARE(mainWindow->dropDown(0)->title(), QString("&File")); // the menu follows
        QCOMPARE(help->windowTitle(), QString(" QORVA help"));        // and the open help
        QVERIFY(help->contents()->toPlainText().contains("Scroll Lock"));
        QCOMPARE(machine.settings.displayColor, 2);
        QCOMPARE(machine.settings.cpuFrequencyKHz, 3000);
        QTRY_COMPARE(mainWindow->display()->size(), QSize(1008, 960));

        // Devices: the tape made writable, drive 2 disconnected, then OK.
        user.onDialog = [](QDialog* dialog) {
            auto* devices = qobject_cast<DevicesDialog*>(dialog);
            QVERIFY(devices);
            expectMachineRunning();
            devices->writeProtectBox(4)->click();
            devices->connectedBox(2)->click();
            devices->okButton()->click();
        };
        mainWindow->commandAction(COMMAND_DEVICES)->trigger();
        QCOMPARE(user.seen.size(), size_t(2));
        QCOMPARE(user.seen[1].title, QString(" QORVA devices"));
        QCOMPARE(machine.settings.tapeWriteProtect, 0);
        QCOMPARE(machine.settings.diskDriveConnected[2], 0);

        // Help again: the same window, raised.
        mainWindow->commandAction(COMMAND_HELP)->trigger();
        QCOMPARE(mainWindow->findChildren<HelpWindow*>().size(), 1);
        QVERIFY(help->isVisible());
        expectMachineRunning();

        run.close();
        const QByteArray first = savedSettings(run);
        QVERIFY(first.size() > 32);
        QCOMPARE(int(first[1]), 1);                // English
        QCOMPARE(int(uchar(first[3])), 0x1B);      // drive 2 disconnected
        QCOMPARE(int(uchar(first[11])) & 0x10, 0); // the tape writable
        QCOMPARE(int(uchar(first[13])), 2);        // amber

        // The next start takes it all back and writes the same bytes again.
        QVERIFY(run.start());
        QCOMPARE(machine.settings.language, 1);
        QCOMPARE(machine.settings.tapeWriteProtect, 0);
        QCOMPARE(machine.settings.diskDriveConnected[2], 0);
        QCOMPARE(machine.settings.cpuFrequencyKHz, 3000);
        QTRY_COMPARE(mainWindow->display()->size(), QSize(1008, 960));
        run.close();
        QCOMPARE(savedSettings(run), first);
    }

    // Sizes are applied as typed, 0 too; the window must stay on screen all the same, or the
    // machine would go on running with no window to reach.
    void aZeroSizeKeepsTheWindowShown() {
        ProgramRun run;
        run.writeSettings(settingsFile(1));
        DialogUser user;
        QVERIFY(run.start());
        user.onDialog = [](QDialog* dialog) {
            auto* settings = qobject_cast<SettingsDialog*>(dialog);
            QVERIFY(settings);
            settings->widthEdit()->setText("0");
            settings->heightEdit()->setText("0");
            settings->okButton()->click();
        };
        mainWindow->commandAction(COMMAND_SETTINGS)->trigger();
        QCOMPARE(machine.settings.windowWidthPercent, 0);
        QCOMPARE(machine.settings.windowHeightPercent, 0);
        QTest::qWait(50);
        QVERIFY(mainWindow->isVisible());
        QVERIFY(mainWindow->windowHandle() && mainWindow->windowHandle()->isVisible());
        QVERIFY(mainWindow->width() >= 1);
        QCOMPARE(mainWindow->display()->height(), 0); // the picture area is empty
        run.close();
    }
};

QTEST_MAIN(DialogsFromMenuTest)
#include "dialogs_from_menu_test.moc"
