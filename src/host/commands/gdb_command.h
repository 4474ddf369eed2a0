// The GDB stub in the window: started by --gdb or the Options menu's item, serviced by a
// timer on the GUI thread (the machine runs by the window's own pacing while the client lets
// it), its state shown in the status bar's last part.
#pragma once

#include <QString>
#include <string>

// Starts listening; false with a box that says why. `beyondLoopback`: warn that anyone who
// can reach the port controls the machine.
bool startGdbServer(const std::string& host, int port, bool beyondLoopback);
void stopGdbServer();
// The menu item: starts on 127.0.0.1 at the last port (1234 at first), or stops.
void toggleGdbServer();
// "GDB: listening on 127.0.0.1:1234", "GDB: client connected"; empty when it is off.
QString gdbStatusText();
