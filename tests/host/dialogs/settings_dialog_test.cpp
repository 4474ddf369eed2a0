// The settings dialog as the user meets it, offscreen: its controls bound to the settings.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>

#include <string>

#include "host/dialogs/settings_dialog.h"
#include "machine/builtin_font.h"
#include "machine/machine_state.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace {
// Number of calls to the applyMenuTexts hook since init(), which sets it back to 0 for every test.
int menuTextWrites = 0;
}

// Each test builds its dialog over the global machine, works the widgets by clicks and key
// presses, and reads the outcome from machine, machine.settings or hostRecord. The dialog is never
// run with exec(), so result() and the settings can be checked right after a click.
class SettingsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this before every test and every data row, so no settings carry over. The
    // program folder names a place that is not there; tests that load images put a TempDir in its
    // stead. The counting hook is set after installRecordingHost(), so that it stays in place
    // whatever that call installs.
    void init() {
        machine.settings = Settings{};
        machine.builtinRomChosen = machine.builtinFontChosen = false;
        machine.fullScreen = 0;
        machine.programDir = "/nonexistent/";
        installRecordingHost();
        menuTextWrites = 0;
        machine.host.applyMenuTexts = [] { ++menuTextWrites; };
    }
    void cleanup() { installQuietHost(); }

    void opensOnTheSettingsAndOkKeepsThem() {
        // A reference to the live settings, not a copy: the checks after the click read what OK
        // stored.
        Settings& s = machine.settings;
        s.cpuFrequencyKHz = 1500;
        // 7 has no button: the loop below finds colours 0 to 2 all unchecked. OK must then keep 7
        // and not replace it with the number of a button.
        s.displayColor = 7;
        s.stopOnInvalidOpcode = 1;
        s.romImageName = "mon.rom";
        SettingsDialog dialog(nullptr);
        QCOMPARE(dialog.frequencyEdit()->text(), QString("1500"));
        QVERIFY(dialog.languageButton(0)->isChecked());
        QVERIFY(dialog.stopOnInvalidBox()->isChecked());
        for (int c = 0; c < 3; ++c)
            QVERIFY(!dialog.colourButton(c)->isChecked());
        QCOMPARE(dialog.romList()->count(), 1);
        QCOMPARE(dialog.romList()->item(0)->text(), QString("mon.rom"));
        // No font named: the built-in one is in use, and its line says so.
        QCOMPARE(dialog.fontList()->count(), 1);
        QCOMPARE(dialog.fontList()->item(0)->text(), QString::fromUtf8("(intégré)"));

        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(s.cpuFrequencyKHz, 1500);
        QCOMPARE(s.displayColor, 7);
        QCOMPARE(s.stopOnInvalidOpcode, 1);
        // OK brings one status write even when no value has changed.
        QCOMPARE(hostRecord.statusWrites, 1);
    }

    // Every group, control and label text of the dialog, in each language, as the user reads
    // them; the height is a share of 640 pixels.
    void showsEveryTextInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("labels");
        // Texts that are the same in both languages. "100%" stands here twice because two buttons
        // carry it, and the comparison counts duplicates; "Load" and "Unload" are doubled below
        // for the same reason.
        const QStringList fixedButtons = {"<<",  "<",    "100%", ">",    ">>",
                                          "50%", "100%", "150%", "200%", "OK"};
        QTest::newRow("French")
            << 0 << " QORVA paramètres"
            << QStringList{"Langue", "Processeur 68B09", "Eproms", "Ecran carte 25x80"}
            << fixedButtons + QStringList{"Français", "Anglais", "Arrêt sur instruction invalide",
                                          "Charger",  "Retirer", "Charger",
                                          "Retirer",  "Vert",    "Blanc",
                                          "Ambre",    "Annuler", "Valeurs par défaut",
                                          "Appliquer"}
            << QStringList{"kHz",     "Moniteur système", "Police 25x80 ", "Couleur",
                           "Largeur", "% de 672 pixels",  "Hauteur",       "% de 640 pixels"};
        QTest::newRow("English")
            << 1 << " QORVA settings"
            << QStringList{"Language", "68B09 processor", "Eproms", "25x80 display"}
            << fixedButtons + QStringList{"French", "English", "Stop on invalid operation code",
                                          "Load",   "Unload",  "Load",
                                          "Unload", "Green",   "White",
                                          "Amber",  "Cancel",  "Restore default",
                                          "Apply"}
            << QStringList{"kHz",    "System monitor",  "25x80 font ", "Color",
                           " Width", "% of 672 pixels", " Height",     "% of 640 pixels"};
    }
    void showsEveryTextInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, labels);
        // Set before the dialog is built, so that it comes up in this language from the start.
        machine.settings.language = language;
        SettingsDialog dialog(nullptr);
        // Gathers one text per widget and sorts them, because findChildren() follows the object
        // tree and not the order on screen. With the expected lists sorted too, a missing, extra
        // or repeated text makes the comparison fail. The auto parameters let it serve groups,
        // buttons and labels alike.
        auto textsOf = [&](auto widgets, auto text) {
            QStringList texts;
            for (auto* w : widgets)
                texts << text(w);
            texts.sort();
            return texts;
        };
        groups.sort();
        buttons.sort();
        labels.sort();
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(
            textsOf(dialog.findChildren<QGroupBox*>(), [](QGroupBox* g) { return g->title(); }),
            groups);
        // QAbstractButton takes in push buttons, radio buttons and check boxes, which is why the
        // expected list mixes all three.
        QCOMPARE(textsOf(dialog.findChildren<QAbstractButton*>(),
                         [](QAbstractButton* b) { return b->text(); }),
                 buttons);
        QCOMPARE(textsOf(dialog.findChildren<QLabel*>(), [](QLabel* l) { return l->text(); }),
                 labels);
        // The choices carry the texts of their values.
        QCOMPARE(dialog.languageButton(1)->text(), language ? "English" : "Anglais");
        // The sorted lists cannot tell which button carries which text. These checks tie the
        // index, which is also the stored value, to its text: colour 1 is white and 2 is amber.
        QCOMPARE(dialog.colourButton(2)->text(), language ? "Amber" : "Ambre");
        QCOMPARE(dialog.colourButton(1)->text(), language ? "White" : "Blanc");
        QCOMPARE(dialog.romLoadButton()->text(), language ? "Load" : "Charger");
        QCOMPARE(dialog.fontUnloadButton()->text(), language ? "Unload" : "Retirer");
        machine.settings.language = 0;
    }

    void frequencyIsBroughtIntoRangeOnOk_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("taken");
        // The accepted range is 100 to 9999 kHz: 50 is raised to 100, 10000 is lowered to 9999,
        // and an empty field gives the lower limit.
        QTest::newRow("50") << "50" << 100;
        QTest::newRow("10000") << "10000" << 9999;
        QTest::newRow("empty") << "" << 100;
    }
    void frequencyIsBroughtIntoRangeOnOk() {
        QFETCH(QString, typed);
        QFETCH(int, taken);
        SettingsDialog dialog(nullptr);
        // The field opens with the current frequency, and typed keys would be added to it. Real
        // key presses are used because setText() does not go through the input check that refuses
        // letters.
        dialog.frequencyEdit()->clear();
        QTest::keyClicks(dialog.frequencyEdit(), typed + "x"); // letters are refused
        QCOMPARE(dialog.frequencyEdit()->text(), typed);
        // The range is applied here and not during typing: the field still showed 10000 just
        // before, and only the stored value becomes 9999.
        dialog.okButton()->click();
        QCOMPARE(machine.settings.cpuFrequencyKHz, taken);
    }

    void frequencyButtonsStopAtTheLimits() {
        SettingsDialog dialog(nullptr);
        QLineEdit* edit = dialog.frequencyEdit();
        // Half of 150 is 75, which is below the range, so the field shows 100. In the same way
        // twice 6000 is 12000 and ends at 9999.
        edit->setText("150");
        dialog.frequencyButton(FrequencyButton::Halve)->click();
        QCOMPARE(edit->text(), QString("100"));
        edit->setText("6000");
        dialog.frequencyButton(FrequencyButton::Double)->click();
        QCOMPARE(edit->text(), QString("9999"));
        // An empty field counts as 0, so Plus gives 1. The lower limit of 100 is not forced on the
        // field by this button.
        edit->clear();
        dialog.frequencyButton(FrequencyButton::Plus)->click();
        QCOMPARE(edit->text(), QString("1"));
        dialog.frequencyButton(FrequencyButton::Standard)->click();
        QCOMPARE(edit->text(), QString("2000"));
        // One size button fills both fields, so width and height stay in proportion.
        dialog.sizeButton(2)->click();
        QCOMPARE(dialog.widthEdit()->text(), QString("150"));
        QCOMPARE(dialog.heightEdit()->text(), QString("150"));
        QCOMPARE(machine.settings.cpuFrequencyKHz, 2000); // nothing applied yet
    }

    // Typing "1000" leaves "100": the last 0 is refused and a tip gives the reason. The expected
    // tip is French because init() leaves the default language in place.
    void aFourthDigitInASizeIsRefusedVisibly() {
        SettingsDialog dialog(nullptr);
        dialog.show();
        for (QLineEdit* edit : {dialog.widthEdit(), dialog.heightEdit()}) {
            // Asks for the width field's tip to go before the height field has its turn. The text
            // check at the end of the loop then looks for the tip of the field just typed in.
            QToolTip::hideText();
            edit->clear();
            QTest::keyClicks(edit, "1000");
            QCOMPARE(edit->text(), QString("100"));
            QCOMPARE(edit->toolTip(), QString::fromUtf8("999 au plus (trois chiffres)"));
            // The tip may come up a little after the key press, so this waits for it.
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), edit->toolTip());
        }
    }

    void restoreDefaultThenCancelChangesNothingThenOkSetsDefaults() {
        Settings& s = machine.settings;
        s.language = 1;
        s.cpuFrequencyKHz = 4000;
        s.displayColor = 2;
        s.soundVolume = 4;
        // LC_ALL and LC_MESSAGES take precedence over LANG, so both must be gone for LANG to
        // decide the locale.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "fr_FR.UTF-8"); // the default language is the locale's
        {
            SettingsDialog dialog(nullptr);
            // Restore default only moves the controls. The settings still hold 4000 kHz and colour
            // 2 after Cancel, and take the defaults only when OK follows in the second dialog.
            dialog.restoreButton()->click();
            QVERIFY(dialog.languageButton(0)->isChecked());
            QVERIFY(dialog.colourButton(0)->isChecked());
            dialog.cancelButton()->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(s.language, 1);
        QCOMPARE(s.cpuFrequencyKHz, 4000);
        QCOMPARE(s.displayColor, 2);
        QCOMPARE(s.soundVolume, 4);

        SettingsDialog dialog(nullptr);
        dialog.restoreButton()->click();
        dialog.okButton()->click();
        QCOMPARE(s.language, 0);
        QCOMPARE(s.cpuFrequencyKHz, 2000);
        QCOMPARE(s.displayColor, 0);
        QCOMPARE(s.windowWidthPercent, 100);
        // The defaults reach the sound volume too, from 4 to 2, though no volume control is
        // touched here.
        QCOMPARE(s.soundVolume, 2);
        qunsetenv("LANG");
    }

    void applyInEnglishSwitchesTheDialogAndTheMenu() {
        SettingsDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QString(" QORVA paramètres"));
        QCOMPARE(dialog.applyButton()->text(), QString("Appliquer"));
        dialog.languageButton(1)->click();
        dialog.applyButton()->click();
        QCOMPARE(machine.settings.language, 1);
        QCOMPARE(menuTextWrites, 1);
        // The dialog was never shown, so it is result() that counts: it is still 0, where OK would
        // have made it Accepted, which is 1.
        QVERIFY(dialog.isVisible() || dialog.result() == 0); // Apply does not close
        QCOMPARE(dialog.windowTitle(), QString(" QORVA settings"));
        QCOMPARE(dialog.applyButton()->text(), QString("Apply"));
        QCOMPARE(dialog.cancelButton()->text(), QString("Cancel"));
        QCOMPARE(dialog.restoreButton()->text(), QString("Restore default"));
        // This label is looked up by its text among all the labels; finding the English text shows
        // that it was changed in the open dialog.
        const auto labels = dialog.findChildren<QLabel*>();
        const bool heightLabel = std::any_of(
            labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "% of 640 pixels"; });
        QVERIFY(heightLabel);
    }

    void fontUnloadThenCancelLeavesTheBuiltinFont() {
        machine.settings.fontImageName = "g3.fnt";
        // Starts away from the built-in font, so that the pointer check below proves a change.
        machine.fontImage = machine.loadedFont;
        SettingsDialog dialog(nullptr);
        QCOMPARE(dialog.fontList()->count(), 1);
        // Unload asks the host for a font file, the single request in chosenKinds. The Cancel in
        // the test's name is the answer to that chooser, not the dialog's button. With no file
        // picked the built-in font takes over at once, without OK.
        dialog.fontUnloadButton()->click();
        QCOMPARE(hostRecord.chosenKinds, std::vector<int>{FILE_FONT_IMAGE});
        QCOMPARE(dialog.fontList()->item(0)->text(), QString::fromUtf8("(intégré)"));
        QVERIFY(machine.builtinFontChosen);
        QVERIFY(machine.fontImage == builtinFont);
        QVERIFY(machine.settings.fontImageName.empty());
    }

    void romButtonsActAtOnceOnTheirOwnLine() {
        TempDir dir;
        machine.programDir = dir.path;
        hostRecord.chooseResult = 0;
        // A full-size image filled with 0x12, so its first byte in romImage shows that it was
        // loaded. A chooseResult of 0 means a file was picked, -1 that the chooser was cancelled.
        hostRecord.choice = dir.write("mon.rom", std::vector<uint8_t>(16384, 0x12));
        SettingsDialog dialog(nullptr);
        dialog.romLoadButton()->click();
        QCOMPARE(dialog.romList()->count(), 1);
        QCOMPARE(dialog.romList()->item(0)->text(), QString("mon.rom"));
        QCOMPARE(int(machine.romImage[0]), 0x12);

        // Unload asks again even after the built-in monitor was chosen; Cancel keeps it.
        machine.settings.language = 1;
        machine.builtinRomChosen = true;
        hostRecord.chooseResult = -1;
        dialog.romUnloadButton()->click();
        // The dialog was built in French, but the line is written anew in the language set at that
        // moment. The two recorded requests are one from Load and one from Unload.
        QCOMPARE(dialog.romList()->item(0)->text(), QString("(built-in)"));
        QCOMPARE(hostRecord.chosenKinds, (std::vector<int>{FILE_ROM_IMAGE, FILE_ROM_IMAGE}));
        QVERIFY(machine.settings.romImageName.empty());
        QVERIFY(machine.builtinRomChosen);
        machine.settings.language = 0;
    }

    void imagesOfTheWrongSizeAreWarnedAbout() {
        TempDir dir;
        machine.programDir = dir.path;
        machine.settings.language = 1;
        hostRecord.chooseResult = 0;
        const std::string shortRom = dir.write("short.rom", std::vector<uint8_t>(2048, 0x12));
        const std::string longFont = dir.write("long.fnt", std::vector<uint8_t>(8192, 0x01));
        const std::string goodRom = dir.write("good.rom", std::vector<uint8_t>(16384, 0x12));
        QCOMPARE(QString::fromStdString(imageSizeWarning(shortRom, 16384)),
                 QString::fromStdString(shortRom) +
                     " is 2048 bytes, not 16384: the bytes past its end keep what was there "
                     "before.");
        QCOMPARE(QString::fromStdString(imageSizeWarning(longFont, 4096)),
                 QString::fromStdString(longFont) +
                     " is 8192 bytes, not 4096: only its first 4096 bytes are used.");
        // An empty string means there is nothing to warn about. That holds for an exact size and
        // also for a file that is not there.
        QVERIFY(imageSizeWarning(goodRom, 16384).empty());
        QVERIFY(imageSizeWarning(dir.path + "missing.rom", 16384).empty());

        // The dialog's buttons say it in a box once the image is in.
        SettingsDialog dialog(nullptr);
        QStringList boxes;
        // Must be queued before the click, because a modal box can keep click() from returning
        // until it is closed. The timer then fires inside the box's own event loop, looks for the
        // box up to 200 times with 5 ms between tries, notes its text and accepts it.
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < 200 && boxes.isEmpty(); ++i) {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    boxes << box->text();
                    box->accept();
                    return;
                }
                QTest::qWait(5);
            }
        });
        hostRecord.choice = shortRom;
        dialog.romLoadButton()->click();
        QTRY_COMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].contains("not 16384"));
        hostRecord.choice = goodRom;
        dialog.romLoadButton()->click();
        QCOMPARE(boxes.size(), 1);
        machine.settings.language = 0;
    }

    void groupsAndTabsFollowTheOrder() {
        SettingsDialog dialog(nullptr);
        dialog.show();
        // Positions mean nothing until the window has been laid out, so wait before comparing any.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The bottom row, left to right.
        QPushButton* row[] = {dialog.cancelButton(), dialog.restoreButton(), dialog.applyButton(),
                              dialog.okButton()};
        for (int i = 1; i < 4; ++i)
            QVERIFY(row[i - 1]->geometry().right() < row[i]->geometry().left());
        QVERIFY(dialog.okButton()->isDefault());
        // Language left of the processor, the EPROMs below both, the screen below them.
        auto top = [&](QWidget* w) { return w->mapTo(&dialog, QPoint(0, 0)); };
        // The controls sit in different groups, and geometry() is relative to the parent. top()
        // turns each corner into dialog coordinates so that they can be compared.
        QVERIFY(top(dialog.languageButton(0)).x() < top(dialog.frequencyEdit()).x());
        QVERIFY(top(dialog.frequencyEdit()).y() < top(dialog.romList()).y());
        QVERIFY(top(dialog.fontList()).y() < top(dialog.widthEdit()).y());
        QVERIFY(top(dialog.widthEdit()).y() < top(dialog.okButton()).y());

        // Only some of the controls are listed; others may lie between two neighbours in the focus
        // chain.
        QWidget* order[] = {dialog.languageButton(0),
                            dialog.frequencyEdit(),
                            dialog.frequencyButton(FrequencyButton::Halve),
                            dialog.stopOnInvalidBox(),
                            dialog.romLoadButton(),
                            dialog.fontUnloadButton(),
                            dialog.colourButton(0),
                            dialog.widthEdit(),
                            dialog.heightEdit(),
                            dialog.sizeButton(0),
                            dialog.cancelButton(),
                            dialog.restoreButton(),
                            dialog.applyButton(),
                            dialog.okButton()};
        // Each listed control comes later in the focus chain than the one before.
        QWidget* w = order[0];
        for (size_t i = 1; i < std::size(order); ++i) {
            int steps = 0;
            // The search goes on from the control found last. The focus chain is a ring, so
            // without the limit of 100 steps a control that is not in it would keep the loop
            // running for ever.
            while (w != order[i] && steps++ < 100)
                w = w->nextInFocusChain();
            QVERIFY2(w == order[i], qPrintable(QString("control %1").arg(i)));
        }
    }
};

// Supplies main() with an application object. The .moc file is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
