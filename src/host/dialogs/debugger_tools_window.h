// The debugger's second window: symbol files, the breakpoint list and its editor, the
// history, the logpoints' log and the profile, with a menu to load and unload symbol files,
// trace to a file and profile. It shows the texts of the debugger window's model and sends it
// the commands; it reads nothing from the machine itself.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class DebuggerModel;
struct BreakpointSettings;
class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class DebuggerToolsWindow : public QDialog {
    Q_OBJECT
  public:
    // `changed` shows what a command changed in the debugger window (its lists follow the
    // symbols) and here.
    DebuggerToolsWindow(QWidget* owner, DebuggerModel& model, std::function<void()> changed);

    // Rewrites every list from the model's texts.
    void showTools();

    struct Widgets {
        QMenu* symbolsMenu = nullptr;
        QAction* loadSymbols = nullptr;
        QAction* unloadSymbols = nullptr;
        QAction* unloadAll = nullptr;
        QAction* builtInSymbols = nullptr;
        QMenu* traceMenu = nullptr;
        QAction* traceToFile = nullptr;
        QAction* stopTrace = nullptr;
        QAction* startProfile = nullptr;
        QAction* stopProfile = nullptr;
        QTabWidget* tabs = nullptr;
        QListWidget* breakpoints = nullptr;
        std::array<QCheckBox*, 3> kinds{}; // execute, read, write
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLineEdit* condition = nullptr;
        QSpinBox* ignore = nullptr;
        QRadioButton* stop = nullptr;
        QRadioButton* log = nullptr;
        QLineEdit* logText = nullptr;
        QPushButton* add = nullptr;
        QPushButton* change = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* enable = nullptr;
        QPushButton* resetHits = nullptr;
        QListWidget* history = nullptr;
        QListWidget* log_ = nullptr;
        QListWidget* profile = nullptr;
        QListWidget* symbolFiles = nullptr;
    };
    const Widgets& widgets() const { return w; }

  private:
    void build();
    void setTexts();
    void connectCommands();
    // The id of the breakpoint chosen in the list, 0 for none.
    int chosenBreakpoint() const;
    void showChosenBreakpoint();
    // The entry the editor's boxes describe.
    BreakpointSettings editedBreakpoint() const;
    // After a command: a refusal is shown, the window's lists and the options file follow.
    void done(int refusalCaption);

    DebuggerModel& model;
    std::function<void()> changed;
    Widgets w;
};
