// cpuStep: the processor's one instruction through the bus hooks. The instruction set itself
// is CpuCore's (cpu_core.h); the run loops compile the same step over their own buses.
#include "cpu/cpu_step.h"

#include "cpu/bus_access.h"

int cpuStep() {
    return hookCore().step();
}
