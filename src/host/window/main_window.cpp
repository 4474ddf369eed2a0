/*
 * Connects Qt's events to the machine and the rest of the program: a timer timeout runs one
 * machine tick, a queued code turns into a notice box, and the first close event runs the
 * shut-down order. The constructor only sets the timer up; ticking begins with startTicking(). The
 * global window pointer is set by the start-up code and cleared in the destructor.
 */
#include "host/window/main_window.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "host/commands/media_commands.h"
#include "host/commands/menus.h"
#include "host/commands/state_commands.h"
#include "host/commands/warp_control.h"
#include "host/window/display_output.h"
#include "host/window/display_widget.h"
#include "host/window/notices.h"
#include "host/window/screen_accessible.h"
#include "host/window/startup.h"
#include "host/window/status_parts.h"
#include "machine/machine_state.h"

MainWindow* mainWindow = nullptr;

MainWindow::MainWindow() {
    // An accepted close also deletes the window, so a pointer kept while events run must be
    // checked again before use.
    setAttribute(Qt::WA_DeleteOnClose);
    buildMainMenu(menuBar());
    installMediaCommands(this);
    installQuickSlotMenu(this);

    // The picture above the status bar, with nothing between them.
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    installScreenAccessibility();
    picture = new DisplayWidget(centre);
    status = new StatusParts(centre);
    column->addWidget(picture, 1);
    column->addWidget(status, 0);
    setCentralWidget(centre);
    setFocusProxy(picture);
    picture->setFocus();

    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, this, &MainWindow::tick);
}

MainWindow::~MainWindow() {
    if (mainWindow == this) mainWindow = nullptr;
}

// Looks at the direct items of each drop-down only; submenus are not entered.
QAction* MainWindow::commandAction(int id) const {
    for (QAction* title : menuBar()->actions()) {
        if (!title->menu()) continue;
        for (QAction* item : title->menu()->actions())
            if (!item->isSeparator() && item->data().toInt() == id) return item;
    }
    return nullptr;
}

QMenu* MainWindow::dropDown(int position) const {
    const QList<QAction*> titles = menuBar()->actions();
    if (position < 0 || position >= titles.size()) return nullptr;
    return titles[position]->menu();
}

void MainWindow::openMenuByKeyboard() {
    QMenuBar* bar = menuBar();
    if (bar->isVisible() && !bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
}

void MainWindow::startTicking() {
    ticker.start();
}

void MainWindow::tick() {
    machineTick();
}

void MainWindow::queueNotice(int code) {
    // The caller returns before the box opens, so a tick that raises a notice is not held up by
    // it. With the window as context, the call is dropped if the window goes first.
    QMetaObject::invokeMethod(
        this, [this, code] { receiveNotice(code); }, Qt::QueuedConnection);
}

void MainWindow::receiveNotice(int code) {
    // The box runs its own event loop, in which further queued notices arrive; without this test
    // they would stack up.
    if (machine.noticeShowing) return; // dropped, not kept for later
    showNotice(code);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!shutDownDone) {
        // Set before the shut-down runs: a box shown there handles events, and a second close must
        // not start it again. The ticker stops first so that the machine stands still meanwhile.
        shutDownDone = true;
        ticker.stop();
        shutDownProgram();
    }
    event->accept();
}
