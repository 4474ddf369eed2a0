// cpuStep: the processor's one instruction through the bus hooks. The instruction set itself
// is CpuCore's (cpu_core.h); the run loops compile the same step over their own buses.
#include "machine/cpu_step.h"

#include "machine/bus_access.h"

int cpuStep() {
    return hookCore().step();
}
