#include "machine/machine_state.h"

#include <new>

MachineState machine;

void resetMachine() {
    // Rebuilding the object where it stands gives exactly the start-up values of every field,
    // including fields added later, with no list of assignments to keep in step.
    machine.~MachineState();
    new (&machine) MachineState();
}
