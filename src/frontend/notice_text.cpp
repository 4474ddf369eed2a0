/*
 * Turns a notice code into the text the user reads, either on several lines with details from the
 * machine or flattened to one line.
 */
#include "frontend/notice_text.h"

#include <cstdio>

#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

std::string noticeText(int code) {
    std::string text = textOf(code);
    if (code == NOTICE_INVALID_OPCODE) {
        // The code reported is the byte just before PC; the cast keeps the address in 16 bits, so
        // PC=0000 gives ffff.
        const uint16_t at = uint16_t(machine.cpu.PC - 1);
        char lines[32];
        std::snprintf(lines, sizeof lines, "\nCode=%02x\nPC=%04x", peekByte(at), at);
        text += lines;
    } else if (noticeNamesFile(code) && !machine.noticeDetail.empty()) {
        text += "\n" + machine.noticeDetail;
    }
    return text;
}

std::string noticeLine(int code, const std::string& detail) {
    // A box shows the lines apart; on one line the break becomes the end of a sentence.
    std::string text;
    for (const char c : std::string(textOf(code))) {
        if (c != '\n') {
            text += c;
            continue;
        }
        // "Tape full\nInsert another" becomes "Tape full. Insert another"; a line already ending
        // in one of these marks gets only the space.
        if (!text.empty() && std::string(".:!?").find(text.back()) == std::string::npos)
            text += '.';
        text += ' ';
    }
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}
