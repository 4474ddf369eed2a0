// The debugger window: a modeless dialog beside the main window that shows the snapshots of
// the debugger model and sends it the user's commands. It reads nothing from the machine
// itself: every text comes from DebuggerModel::texts() after a command or a run tick.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <vector>

#include "debugger/debugger_model.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class DebuggerToolsWindow;

class DebuggerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit DebuggerWindow(QWidget* owner);
    ~DebuggerWindow() override;

    const DebuggerModel& debuggerModel() const { return model; }
    // The symbols, breakpoints, history, log and profile window; null until first opened.
    DebuggerToolsWindow* toolsWindow() const { return tools; }
    void openToolsWindow();
    bool runTimerActive() const { return runTimer.isActive(); }

    // The widgets, for the window's tests.
    struct Widgets {
        QLabel* pageLine = nullptr;                             // 599
        QGroupBox* registerGroup = nullptr;                     // 910
        std::array<QLineEdit*, REGISTER_BOX_COUNT> registers{}; // 915..919, 911..914
        QListWidget* flags = nullptr;                           // 595
        QPushButton* modifyRegisters = nullptr;                 // 920
        QPushButton* restore = nullptr;                         // 921
        QGroupBox* crtcGroup = nullptr;                         // 960
        std::array<QLineEdit*, 16> crtc{};                      // 961..968, 971..978
        QGroupBox* hardwareGroup = nullptr;                     // 925
        QListWidget* devicePage = nullptr;                      // 926
        QGroupBox* aciaGroup = nullptr;                         // 922
        QListWidget* acia = nullptr;                            // 597
        QGroupBox* codeGroup = nullptr;                         // 927
        QListWidget* code = nullptr;                            // 928
        QGroupBox* executionGroup = nullptr;                    // 930
        QLabel* breakType = nullptr;                            // 931
        QCheckBox* breakExec = nullptr;                         // 933
        QCheckBox* breakRead = nullptr;                         // 934
        QCheckBox* breakWrite = nullptr;                        // 935
        QLabel* at = nullptr;                                   // 939
        QLineEdit* breakAddress = nullptr;                      // 932
        std::array<QRadioButton*, 3> modes{};                   // 936, 937, 938
        QPushButton* exec = nullptr;                            // 958
        QPushButton* stop = nullptr;                            // 959
        QGroupBox* memoryGroup = nullptr;                       // 940
        QListWidget* memoryCode = nullptr;                      // 941
        QListWidget* memoryDump = nullptr;                      // 942
        QLabel* addressLabel = nullptr;                         // 943
        QLineEdit* address = nullptr;                           // 944
        QLabel* valueLabel = nullptr;                           // 945
        QLineEdit* value = nullptr;                             // 946
        QPushButton* refresh = nullptr;                         // 947
        QPushButton* modifyMemory = nullptr;                    // 948
        QLabel* pageSwitchesHeading = nullptr;                  // 949
        QLabel* bankLabel = nullptr;                            // 981
        QLineEdit* bank = nullptr;                              // 982
        QPushButton* loadBinary = nullptr;                      // 952
        QLabel* loadAddressLabel = nullptr;                     // 953
        QLineEdit* loadAddress = nullptr;                       // 954
        QLabel* copyHint = nullptr;                             // 956
        QListWidget* pageSwitches = nullptr;                    // 593
        QListWidget* videoRam = nullptr;                        // 591
        // Beside the registers: the stopwatch, the last stop, the trace, the tools window.
        QGroupBox* toolsGroup = nullptr;
        QLabel* sinceStopLabel = nullptr;
        QLabel* sinceStop = nullptr;
        QLabel* totalLabel = nullptr;
        QLabel* totalCycles = nullptr;
        QPushButton* resetStopwatch = nullptr;
        QPushButton* traceToFile = nullptr; // "Stop the trace" while one is written
        QPushButton* openTools = nullptr;
        QLabel* stopReason = nullptr;
    };
    const Widgets& widgets() const { return w; }
    QSize sizeHint() const override;

    // The lines of a list that were selected when its copy was asked for, and the question.
    // Split so that the question, a nested event loop in which a run goes on, cannot change
    // which lines are copied.
    void copyListToClipboard(QListWidget* list);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape closes, as the close box does
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildWidgets();
    void buildToolsGroup(QWidget* content);
    void setDebuggerTexts();
    void connectCommands();
    void showChanges();
    void startRun();
    void runTick();
    QPushButton* enterButtonFor(const QWidget* focused) const;
    void chooseDefaultButtonFor(QWidget* focused);

    DebuggerModel model;
    Widgets w;
    QScrollArea* scroll = nullptr;
    DebuggerToolsWindow* tools = nullptr;
    QTimer runTimer;
    bool closed = false;
};

// The open debugger window, null while there is none.
extern DebuggerWindow* debuggerWindow;
// F9 and command 9105: opens the window beside `owner` unless one is open.
void showDebuggerWindow(QWidget* owner);
