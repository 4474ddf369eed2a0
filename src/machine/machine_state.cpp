#include "machine/machine_state.h"

#include <new>

#include "machine/page_table.h"

MachineState machine;

uint8_t openBusRead(uint16_t) {
    return 0xFF;
}
void openBusWrite(uint16_t, uint8_t) {}

void resetMachine() {
    // Rebuilding the object where it stands gives exactly the start-up values of every field,
    // including fields added later, with no list of assignments to keep in step.
    machine.~MachineState();
    new (&machine) MachineState();
    rebuildPageTable();
}
