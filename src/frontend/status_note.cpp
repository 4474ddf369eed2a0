/*
 * Returns at the first reason that holds, so a paused machine whose tape routine also waits shows
 * only the pause.
 */
#include "frontend/status_note.h"

#include "machine/machine_state.h"
#include "machine/tape.h"
#include "texts/text_ids.h"

int statusNote() {
    if (machine.paused) return TEXT_STATUS_PAUSED;
    if (tapeWaitsForATape()) return TEXT_STATUS_NO_TAPE;
    if (tapeWriteWaitsOnARefusal())
        return tapeRefusesWrites() ? TEXT_STATUS_TAPE_PROTECTED
                                                 : TEXT_STATUS_TAPE_FULL;
    return -1;
}
