// The devices dialog offscreen: the flags it shows, and its changes through qorva.ini.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "host/dialogs/devices_dialog.h"
#include "machine/machine_state.h"
#include "settings/config_file.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

// Builds the dialog without showing it, clicks its boxes and buttons from code, and compares the
// result with machine.settings, which the dialog reads when built and changes on OK. Units are
// numbered with the disk drives as 0 to 3 and the tape as 4, although the tape's group comes
// first. The tests share the global machine, so init() puts the default settings back before each
// one, and the expected values count on those defaults: units connected and write protected.
class DevicesDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        machine.settings = Settings{};
        machine.fullScreen = 0;
        installRecordingHost();
    }
    void cleanup() { installQuietHost(); }

    void showsTheUnitsInTheCurrentLanguage() {
        machine.settings.language = 1;
        machine.settings.tapeImageName = "games.k7";
        // Drive 2 alone departs from the defaults, so the checks below tell a box that follows its
        // own flag from one that is merely ticked.
        machine.settings.diskDriveConnected[2] = 0;
        DevicesDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QString(" QORVA devices"));
        QCOMPARE(dialog.nameLabel(4)->text(), QString("games.k7"));
        QCOMPARE(dialog.nameLabel(0)->text(), QString("(no file)"));
        QCOMPARE(dialog.connectedBox(4)->text(), QString("Connected"));
        QVERIFY(dialog.connectedBox(4)->isChecked());
        QVERIFY(!dialog.connectedBox(2)->isChecked());
        QVERIFY(dialog.writeProtectBox(3)->isChecked());
        machine.settings.language = 0;
    }

    // Qt Test runs the function of the same name without `_data` once for each row here; the
    // column names must match its QFETCH names.
    void namesEachUnitInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("French") << 0 << " QORVA périphériques"
                                << QStringList{"Lecteur de cassette", "Lecteur de disquette 0",
                                               "Lecteur de disquette 1", "Lecteur de disquette 2",
                                               "Lecteur de disquette 3"};
        QTest::newRow("English") << 1 << " QORVA devices"
                                 << QStringList{"Tape unit", "Disk drive 0", "Disk drive 1",
                                                "Disk drive 2", "Disk drive 3"};
    }
    void namesEachUnitInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, groups);
        machine.settings.language = language;
        DevicesDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), title);
        QStringList shown;
        // findChildren() returns sibling groups in the order they were added to their parent, so
        // comparing the lists checks the order as well as the titles.
        for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
            shown << group->title();
        QCOMPARE(shown, groups); // the tape unit first, then the drives in order
        QCOMPARE(dialog.writeProtectBox(2)->text(),
                 language ? "Write protected" : "Protégé en écriture");
        machine.settings.language = 0;
    }

    void cancelKeepsTheFlags() {
        DevicesDialog dialog(nullptr);
        dialog.connectedBox(4)->click();
        dialog.cancelButton()->click();
        // The click unticked the box, so a dialog that stored changes at once, or on Cancel, would
        // leave 0 here.
        QCOMPARE(machine.settings.tapeUnitConnected, 1);
    }

    void changesReachTheFileAndComeBackAtTheNextStart() {
        TempDir dir;
        // Sends qorva.ini to the temporary directory; `dir` has to live until the settings have
        // been loaded back.
        machine.programDir = dir.path;
        {
            DevicesDialog dialog(nullptr);
            dialog.writeProtectBox(4)->click(); // tape now writable
            dialog.connectedBox(1)->click();
            dialog.writeProtectBox(3)->click();
            // Each of the three clicks turned a default 1 into 0, and OK stores them together.
            dialog.okButton()->click();
        }
        QCOMPARE(hostRecord.statusWrites, 1); // the status bar shows the tape's protection
        writeConfigFile();                    // what the window does at exit
        // Back to the defaults, where the three changed flags are 1 again: the zeros found after
        // loading must come from the file.
        machine.settings = Settings{};
        loadSettings(); // and at the next start
        QCOMPARE(machine.settings.tapeWriteProtect, 0);
        QCOMPARE(machine.settings.tapeUnitConnected, 1);
        QCOMPARE(machine.settings.diskDriveConnected[1], 0);
        QCOMPARE(machine.settings.diskWriteProtect[3], 0);
        // A flag nobody touched, next to a changed one: it shows that saving drive 3's protection
        // leaves drive 0's alone.
        QCOMPARE(machine.settings.diskWriteProtect[0], 1);

        DevicesDialog again(nullptr);
        QVERIFY(!again.writeProtectBox(4)->isChecked());
        QVERIFY(!again.connectedBox(1)->isChecked());
    }
};

QTEST_MAIN(DevicesDialogTest)
#include "devices_dialog_test.moc"
