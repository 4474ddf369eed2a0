// The monitor QORVA carries: rom/monitor.asm, assembled at build time into a 16 KB ROM
// image laid out as a ROM file is (offsets $0000-$37FF the EPROM window $4000-$77FF,
// $3800-$3FFF the monitor at $F800-$FFFF).
#pragma once

#include <cstdint>

extern const uint8_t builtinMonitor[16384];
// Its symbol file (qorva-monitor.sym, "NAME $HHHH" lines), which the debugger loads while the
// built-in monitor runs.
extern const char builtinMonitorSymbols[];

// Copies the built-in monitor into machine.romImage and keeps it as machine.builtinRom; its
// symbols go to the debugger's execution state.
// Called once at start-up, before the first cold start: a ROM choice that is cancelled or
// cannot be read then leaves it in place, and the machine boots it; the settings dialog
// returns to it when the ROM is unloaded.
void installBuiltinMonitor();
