/*
 * Installs the compiled-in ROM as bytes, reference and symbols; the size check stops the build
 * before memcpy could overrun romImage.
 */
#include "rom/builtin_monitor.h"

#include <cstring>

#include "debugger/execution_state.h"
#include "machine/machine_state.h"

void installBuiltinMonitor() {
    static_assert(sizeof machine.romImage == sizeof builtinMonitor);
    std::memcpy(machine.romImage, builtinMonitor, sizeof builtinMonitor);
    machine.builtinRom = builtinMonitor;
    executionState().setBuiltInSymbolText(builtinMonitorSymbols);
}
