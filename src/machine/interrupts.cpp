// Reset and the common interrupt entry, through the bus hooks. Nothing in this machine raises
// a request, but the service (in CpuCore's step) is complete so that a device or a test can.
#include "machine/interrupts.h"

#include "machine/bus_access.h"

void cpuReset() {
    hookCore().reset();
}

void enterInterrupt(uint8_t pushMask, uint8_t setMask, uint16_t vector) {
    machine.cpu.addedCycles += hookCore().enterInterrupt(pushMask, setMask, vector);
}
