#include "machine/machine_state.h"

MachineState machine;
