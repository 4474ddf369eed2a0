// The debugger's own writes, for the window and the GDB stub alike: the ROM takes them where
// it is shown, and the program's currentBank and watch stay as they were.
#pragma once

#include "machine/machine_state.h"

class DebuggerWrites {
  public:
    DebuggerWrites()
        : romWrite(machine.romWriteEnable), bank(machine.currentBank), hit(machine.watchHit) {
        machine.romWriteEnable = 1;
    }
    ~DebuggerWrites() {
        machine.romWriteEnable = romWrite;
        machine.currentBank = bank;
        machine.watchHit = hit;
    }
    DebuggerWrites(const DebuggerWrites&) = delete;
    DebuggerWrites& operator=(const DebuggerWrites&) = delete;

  private:
    int romWrite, bank, hit;
};
