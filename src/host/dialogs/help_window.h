// The help window: the keys, the menus and the built-in monitor's commands, with the
// program's version, in the current language (rewritten when it changes). Modeless and
// owned by the main window; there is one, raised again by each opening.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* owner);
    // Rewrites every text in the current language.
    void setTexts();

    QTextBrowser* contents() const { return browser; }
    QLabel* versionLabel() const { return version; }

  private:
    QLabel* version;
    QTextBrowser* browser;
    QPushButton* close;
};

// Menu command 9301: shows the help window, made on first use, in the current language.
HelpWindow* showHelpWindow(QWidget* owner);
// After a change of language: an open help window follows it.
void refreshHelpWindowTexts();
