#include "settings/current_texts.h"

#include "machine/machine_state.h"

const char* textOf(int n) {
    return textIn(n, machine.settings.language);
}
