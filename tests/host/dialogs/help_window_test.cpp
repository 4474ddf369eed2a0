// The help window offscreen: one window, in the language of the moment it is shown.
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

#include <cstring>

#include "host/dialogs/help_window.h"
#include "machine/machine_state.h"

// Sets the global machine state, calls showHelpWindow() and reads the title, version label and
// text back from the window it returns. Both tests set machine.settings.language, 0 for French and
// 1 for English, before each call, because the call is what brings the window into that language.
// They put it back to 0 at their end, since the setting is shared.
class HelpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void followsTheLanguageAndShowsTheVersion() {
        std::strcpy(machine.versionString, "2026.12.22");
        QWidget owner;
        machine.settings.language = 0;
        HelpWindow* help = showHelpWindow(&owner);
        QCOMPARE(help->windowTitle(), QString(" QORVA aide"));
        QCOMPARE(help->versionLabel()->text(), QString("QORVA - Version 2026.12.22"));
        QVERIFY(help->contents()->toPlainText().contains("Arrêt Défil"));
        QVERIFY(help->contents()->toPlainText().contains("D DUMP"));

        machine.settings.language = 1;
        QCOMPARE(showHelpWindow(&owner), help); // the same window, raised again
        QCOMPARE(help->windowTitle(), QString(" QORVA help"));
        const QString text = help->contents()->toPlainText();
        QVERIFY(text.contains("Scroll Lock"));
        QVERIFY(text.contains("S SAVE name start end"));
        QVERIFY(text.contains("Settings"));
        machine.settings.language = 0;
    }

    void everyLineFitsInEachLanguage() {
        QWidget owner;
        for (int language : {0, 1}) {
            machine.settings.language = language;
            HelpWindow* help = showHelpWindow(&owner);
            // The scroll bar has its real range only once the window is exposed and laid out. A
            // maximum of 0 then means no line runs past the right edge.
            QVERIFY(QTest::qWaitForWindowExposed(help));
            QCoreApplication::processEvents();
            QCOMPARE(help->contents()->horizontalScrollBar()->maximum(), 0);
        }
        machine.settings.language = 0;
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
