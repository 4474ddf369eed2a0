/*
 * Runs the GDB server from the window's event loop: a timer services the stub, and the menu's mark
 * and the status bar follow its state. Starting also puts a hook in front of
 * machine.host.debuggerStopped, so that a stop is left to the client or passed on to the debugger
 * window. The last address that worked is kept for the menu's toggle.
 */
#include "host/commands/gdb_command.h"

#include <QTimer>

#include "debugger/gdb_stub.h"
#include "frontend/command_table.h"
#include "host/base/qt_text.h"
#include "host/commands/menus.h"
#include "host/window/main_window.h"
#include "host/window/notices.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {
constexpr int DEFAULT_PORT = 1234;
// Often enough that the client's packets are answered at once, cheap when nothing comes.
constexpr int SERVICE_MS = 10;

std::string listenHost = "127.0.0.1";
int listenPort = DEFAULT_PORT;
// The state last noticed, so the status bar is refreshed on a change and not at every tick.
bool wasConnected = false;
// The hook that opens the debugger window on a breakpoint; while the client runs the machine
// the stop is the client's to report.
void (*openDebuggerOnStop)() = nullptr;

void stopToDebuggerOrClient() {
    if (gdbStub().clientRunning()) return;
    if (openDebuggerOnStop) openDebuggerOnStop();
}

// Made on first use with mainWindow as its parent, so the window must exist by then.
QTimer& serviceTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer(mainWindow);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [] {
            gdbStub().service(0, 0);
            if (gdbStub().clientConnected() != wasConnected) {
                wasConnected = gdbStub().clientConnected();
                refreshStatusBar();
            }
            gdbStub().takeKill(); // the window stays; the client only leaves
        });
        return t;
    }();
    return *timer;
}
} // namespace

bool startGdbServer(const std::string& host, int port, bool beyondLoopback) {
    std::string error;
    if (!gdbStub().start(host, port, error)) {
        messageBox(textOf(TEXT_GDB_CAPTION),
                   std::string(textOf(TEXT_GDB_CANNOT_LISTEN)) + "\n" + host + ":" +
                       std::to_string(port) + ": " + error,
                   true);
        checkCommandItem(COMMAND_GDB, false);
        return false;
    }
    if (beyondLoopback)
        messageBox(textOf(TEXT_GDB_CAPTION),
                   qtTextWith(TEXT_GDB_OPEN_WARNING, host.c_str()).toUtf8().toStdString(), false);
    // Stored after a successful start, so a port that failed does not replace the address the menu
    // will use.
    listenHost = host;
    listenPort = port;
    // Without this test a second start would save the wrapper as its own next hook, and a stop
    // would call it without end. The hook stays in place after stopGdbServer.
    if (machine.host.debuggerStopped != stopToDebuggerOrClient) {
        openDebuggerOnStop = machine.host.debuggerStopped;
        machine.host.debuggerStopped = stopToDebuggerOrClient;
    }
    serviceTimer().start(SERVICE_MS);
    checkCommandItem(COMMAND_GDB, true);
    refreshStatusBar();
    return true;
}

void stopGdbServer() {
    gdbStub().stop();
    serviceTimer().stop();
    // Reset by hand, since the stopped timer no longer notices the client leaving.
    wasConnected = false;
    checkCommandItem(COMMAND_GDB, false);
    refreshStatusBar();
}

void toggleGdbServer() {
    if (gdbStub().listening())
        stopGdbServer();
    else
        startGdbServer(listenHost, listenPort, false);
}

QString gdbStatusText() {
    if (!gdbStub().listening()) return {};
    if (gdbStub().clientConnected()) return qtText(TEXT_GDB_CONNECTED);
    // Shows the port the stub reports, while listenPort is the one that was asked for.
    return qtTextWith(TEXT_GDB_LISTENING,
                      (listenHost + ":" + std::to_string(gdbStub().port())).c_str());
}
