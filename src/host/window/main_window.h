// The main window: menu bar, picture area and status bar, the 1 ms timer that runs the
// machine, the queued notices, and the shut-down when it closes.
#pragma once

#include <QMainWindow>
#include <QTimer>

class DisplayWidget;
class StatusParts;
class QMenu;
class QAction;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow();
    ~MainWindow() override;

    DisplayWidget* display() const { return picture; }
    StatusParts* statusParts() const { return status; }
    // The menu item of a command id, or nullptr.
    QAction* commandAction(int id) const;
    // Drop-down menu 0..2 of the menu bar, or nullptr.
    QMenu* dropDown(int position) const;

    // F10: the first drop-down opens, and the arrow keys go on from there.
    void openMenuByKeyboard();
    // Starts the 1 ms tick that drives the machine.
    void startTicking();
    // Queues notice `code`: shown when the event loop comes back to the window, dropped if
    // another notice is showing then.
    void queueNotice(int code);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void receiveNotice(int code);
    void tick();

    DisplayWidget* picture = nullptr;
    StatusParts* status = nullptr;
    QTimer ticker;
    bool shutDownDone = false;
};

// The one main window; null before it is made and after it is gone.
extern MainWindow* mainWindow;
