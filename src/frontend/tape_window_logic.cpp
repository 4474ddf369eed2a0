/*
 * Turns the machine's tape into texts ready to draw, and into a smaller record that can be
 * compared to notice a change. Both are copies taken from the global machine at the moment of the
 * call. Each row also keeps its file's byte offset, which is what winding uses, so the shown texts
 * are never parsed back.
 */
#include "frontend/tape_window_logic.h"

#include <cstdio>

#include "formats/k7_catalogue.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/media_change.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {
std::string hex4(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", value & 0xFFFF);
    return text;
}

// A kind without a word of its own shows its number: 0x01 adds "01" to the text for other kinds.
std::string kindText(int kind) {
    if (kind == 0x00) return textOf(TEXT_TAPE_KIND_TEXT);
    if (kind == 0x02) return textOf(TEXT_TAPE_KIND_BINARY);
    char text[4];
    std::snprintf(text, sizeof text, "%02X", kind & 0xFF);
    return std::string(textOf(TEXT_TAPE_KIND_OTHER)) + text;
}
} // namespace

TapeWindowView tapeWindowView() {
    TapeWindowView view;
    view.loaded = machine.tapeLoaded != 0;
    if (!view.loaded) {
        view.counter = textOf(TEXT_TAPE_NO_TAPE);
        return view;
    }
    view.tape = statusBarText(2);
    view.position = machine.tapePosition;
    view.length = machine.tapeLength;
    const uint8_t* image = machine.tapeImage.data();
    const size_t length = size_t(machine.tapeLength);
    char counter[256];
    // The format comes from the text table, so each language's version must take these four values
    // in this order: position, length, blocks before the head, blocks on the whole tape.
    std::snprintf(counter, sizeof counter, textOf(TEXT_TAPE_COUNTER), view.position, view.length,
                  k7BlocksBefore(image, length, size_t(view.position)),
                  k7BlocksBefore(image, length, length));
    view.counter = counter;
    for (const K7File& file : k7Catalogue(image, length)) {
        TapeWindowRow row;
        row.name =
            file.name + (file.complete ? "" : std::string(" ") + textOf(TEXT_TAPE_INCOMPLETE));
        row.kind = kindText(file.kind);
        // A negative address means there is none to show, and the column stays empty.
        if (file.start >= 0) row.start = hex4(file.start);
        if (file.first >= 0) row.end = hex4(file.first) + "-" + hex4(file.last);
        row.position = std::to_string(file.position);
        row.at = file.position;
        // Overwritten by each later match, so the last file at or before the head wins: with files
        // at 0, 500 and 1200 and the head at 700, row 1. This needs the catalogue in tape order.
        if (file.position <= view.position) view.current = int(view.rows.size());
        view.rows.push_back(row);
    }
    return view;
}

TapeWatch tapeWatch() {
    TapeWatch watch;
    watch.loaded = machine.tapeLoaded;
    watch.position = machine.tapePosition;
    watch.length = machine.tapeLength;
    watch.modified = machine.tapeModified;
    watch.name = statusBarText(2);
    return watch;
}

void windTapeToRow(const TapeWindowView& view, int row) {
    if (row < 0 || row >= int(view.rows.size())) return;
    windTape(view.rows[size_t(row)].at);
}
