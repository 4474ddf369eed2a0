/*
 * Feeds host keys and pasted text to the one-character receive register machine.RDR, where 0 means
 * empty. Both kinds of input share one queue, machine.pasteText, whose part from machine.pasteNext
 * on is still to be typed. feedPaste takes one character at a time from it once the register is
 * empty.
 */
#include "machine/devices/acia.h"

#include "formats/latin1_text.h"
#include "machine/host_seam.h"
#include "machine/timing.h"
#include "texts/text_ids.h"

void keyCharacter(int c) {
    machine.RDR = uint32_t(c & 0xFF);
}

void pressEscape() {
    machineReset();
    if (machine.poweredOn) keyCharacter(ESC_KEY);
}

std::string pasteTextFromHost(const std::string& text) {
    std::string out = latin1LinesFromHostText(text);
    std::erase(out, '\0');
    return out;
}

namespace {
// The queue without what was typed already, ready to take more: it never holds more than
// what is still to be typed.
std::string& queueToExtend() {
    // Erasing the typed part and zeroing pasteNext go together: "ABCD" with pasteNext 2 becomes
    // "CD" with 0, so pasteRemaining stays 2.
    machine.pasteText.erase(0, machine.pasteNext);
    machine.pasteNext = 0;
    return machine.pasteText;
}
} // namespace

size_t startPaste(const std::string& hostText) {
    std::string& queue = queueToExtend();
    const std::string folded = pasteTextFromHost(hostText);
    // A queue at or past the limit gives 0 here; the unsigned subtraction would otherwise wrap.
    const size_t room = queue.size() < PASTE_LIMIT ? PASTE_LIMIT - queue.size() : 0;
    const size_t taken = folded.size() < room ? folded.size() : room;
    queue.append(folded, 0, taken);
    if (taken < folded.size())
        postStatusMessage(
            textWithNumber(TEXT_CHARACTERS_DROPPED, (long long)(folded.size() - taken)));
    return taken;
}

void stopPaste() {
    machine.pasteText.clear();
    // clear alone may keep the capacity, which is megabytes after a long paste.
    machine.pasteText.shrink_to_fit();
    machine.pasteNext = 0;
}

size_t pasteRemaining() {
    return machine.pasteText.size() - machine.pasteNext;
}

void feedPaste() {
    if (machine.RDR != 0 || machine.pasteNext >= machine.pasteText.size()) return;
    keyCharacter(static_cast<unsigned char>(machine.pasteText[machine.pasteNext++]));
    if (machine.pasteNext == machine.pasteText.size()) stopPaste();
}

void typeKey(int c) {
    const char key = char(c & 0xFF);
    if (key == '\0') return;
    if (pasteRemaining() == 0) machine.typeAheadDropped = 0;
    // An empty register alone is not enough: the key would overtake text still waiting in the
    // queue.
    if (machine.RDR == 0 && pasteRemaining() == 0) {
        keyCharacter(static_cast<unsigned char>(key));
        return;
    }
    if (pasteRemaining() >= TYPE_AHEAD_LIMIT) {
        // Never silently: the user sees that the machine did not get everything typed.
        ++machine.typeAheadDropped;
        postStatusMessage(textWithNumber(TEXT_CHARACTERS_DROPPED, machine.typeAheadDropped));
        return;
    }
    queueToExtend() += key;
}
