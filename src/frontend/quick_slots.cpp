/*
 * Saves and loads numbered machine states and words the outcome for the status bar; every result,
 * failure included, comes back as text.
 */
#include "frontend/quick_slots.h"

#include <filesystem>

#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/save_state.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

// The folder and name are simply joined, so programDir must end with its separator. The slot
// number is not checked here.
std::string quickSlotPath(int slot) {
    return machine.programDir + "qorva-slot" + std::to_string(slot) + ".qst";
}

std::string quickSave(int slot) {
    const StateResult result = saveMachineState(quickSlotPath(slot));
    if (result == StateResult::Ok) return textWithNumber(TEXT_QUICK_SAVED, slot);
    return textWithNumber(TEXT_QUICK_NOT_SAVED, slot) + " " + textOf(stateResultText(result));
}

std::string quickLoad(int slot) {
    // Testing for the file first gives an unused slot its own message instead of a load failure.
    // If the test itself fails, the slot also reads as empty.
    std::error_code error;
    if (!std::filesystem::exists(quickSlotPath(slot), error))
        return textWithNumber(TEXT_QUICK_EMPTY, slot);
    const StateResult result = loadMachineState(quickSlotPath(slot));
    if (result == StateResult::Ok) return textWithNumber(TEXT_QUICK_LOADED, slot);
    return textWithNumber(TEXT_QUICK_NOT_LOADED, slot) + " " + textOf(stateResultText(result));
}

std::string quickSlotChosenText(int slot) {
    return textWithNumber(TEXT_QUICK_SLOT_CHOSEN, slot);
}
