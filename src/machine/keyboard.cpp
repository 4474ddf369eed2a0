#include "machine/keyboard.h"

#include "machine/machine_state.h"

// One character deep, like the ACIA: a new character replaces one not yet read. Code 0
// leaves the register empty.
void keyCharacter(int c) {
    machine.RDR = uint32_t(c & 0xFF);
}
