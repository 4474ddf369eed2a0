/*
 * Carries out the window's commands on the machine and keeps the texts in `shown` up to date. A
 * command reads its box texts, writes registers, memory or settings, then calls the refresh
 * functions. Each of those rebuilds its part of `shown` and sets its bit in `changes`, which
 * takeChanges() hands to the window. listCodeFrom() does more than rewrite text: it also sets the
 * step-over target.
 */
#include "debugger/debugger_model.h"

#include <cstdio>

#include "debugger/debug_expression.h"
#include "debugger/execution_state.h"
#include "debugger/debugger_writes.h"
#include "debugger/hex_field.h"
#include "formats/program_files.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "support/regular_file.h"
#include "texts/text_ids.h"

namespace {

// Asks for two hex digits; the cast keeps the low eight bits of whatever the reader returns.
uint8_t byte(const std::string& box) {
    return uint8_t(readHexField(box, 2));
}

} // namespace

void DebuggerModel::open() {
    // After a breakpoint stopped the machine, closing lets it run as it did before the stop.
    int pausedBefore = 0;
    const bool afterBreakpoint = execution().takeStopRequest(pausedBefore);
    // Must be saved before setPaused(1) below, or close() could hand back the debugger's own pause
    // in place of the one it found.
    pauseBeforeDebugger = afterBreakpoint ? pausedBefore : machine.paused;
    // After a breakpoint no new stop is noted, so lastStop() below still gives the address of that
    // one.
    if (!afterBreakpoint) execution().noteStop({STOP_USER, 0, machine.cpu.PC, 0, 0});
    setPaused(1);
    machine.debuggerWindowOpen = 1;
    opened = true;
    running = false;
    mode = RUN_NEXT_STEP;
    breakExec = breakRead = breakWrite = false;
    // Comes before the lists below, which take their names from symbols().
    execution().syncBuiltInSymbols();
    refreshProcessorViews();
    listCodeFrom(afterBreakpoint ? execution().lastStop().at : machine.cpu.PC);
    showBreakSettings();
    refreshMemoryViews(); // shows the bank too
    refreshTools();
}

void DebuggerModel::close() {
    running = false;
    opened = false;
    machine.debuggerWindowOpen = 0;
    setPaused(pauseBeforeDebugger);
}

unsigned DebuggerModel::takeChanges() {
    // Reading also clears, so a caller that drops the result loses those changes until the next
    // refresh sets the bits again.
    const unsigned taken = changes;
    changes = 0;
    return taken;
}

void DebuggerModel::refreshProcessorViews() {
    shown.processor = buildProcessorViews();
    changes |= CHANGED_PROCESSOR;
}

void DebuggerModel::showCurrentBank() {
    shown.bank = std::to_string(machine.currentBank);
    changes |= CHANGED_BANK;
}

void DebuggerModel::listCodeFrom(int address) {
    // buildCodeList() overwrites stepTarget: it becomes the address after the first listed
    // instruction if that counts as a call, else -1. Listing from somewhere other than PC
    // therefore moves the target too.
    shown.code = buildCodeList(address, stepTarget, &execution().symbols());
    changes |= CHANGED_CODE;
}

void DebuggerModel::refreshMemoryViews() {
    // A reference, so a cut address is also written back to the settings: -1 becomes $FFFF and
    // $10001 becomes 1.
    Settings& s = machine.settings;
    // 65536 is the one address past the top a poke leaves; anything else is cut to 16 bits.
    if (s.memoryViewAddress < 0 || s.memoryViewAddress > 0x10000) s.memoryViewAddress &= 0xFFFF;
    shown.memory =
        buildMemoryViews(s.memoryViewAddress, s.binaryLoadAddress, &execution().symbols());
    showCurrentBank();
    changes |= CHANGED_MEMORY;
}

void DebuggerModel::applyRegisterEdits(const RegisterTexts& boxes) {
    // Each register is written, edited or not, so the caller must pass the full set of current
    // texts.
    CpuState& c = machine.cpu;
    c.X = uint16_t(addressBox(boxes[BOX_X]));
    c.Y = uint16_t(addressBox(boxes[BOX_Y]));
    c.S = uint16_t(addressBox(boxes[BOX_S]));
    c.U = uint16_t(addressBox(boxes[BOX_U]));
    c.PC = uint16_t(addressBox(boxes[BOX_PC]));
    c.A = byte(boxes[BOX_A]);
    c.B = byte(boxes[BOX_B]);
    c.DP = byte(boxes[BOX_DP]);
    c.CC = byte(boxes[BOX_CC]);
    refreshProcessorViews();
    showCurrentBank();
    // PC may have changed, and the step-over target has to follow it.
    listCodeFrom(c.PC);
}

void DebuggerModel::restoreRegisters() {
    refreshProcessorViews();
    showCurrentBank();
}

void DebuggerModel::refreshMemoryPanel(const std::string& addressBox) {
    machine.settings.memoryViewAddress = uint16_t(this->addressBox(addressBox));
    refreshMemoryViews();
}

void DebuggerModel::pokeMemory(const std::string& addressBox, const std::string& valueBox) {
    // Held in 16 bits for the write, but the + 1 below is done in int, so $FFFF gives 65536 and
    // does not wrap to 0.
    const uint16_t address = uint16_t(this->addressBox(addressBox));
    {
        // The inner scope ends before the refreshes, so the bank they show is the program's and
        // not one left by the write.
        DebuggerWrites writes;
        busWrite(address, byte(valueBox));
    }
    // The next byte can be typed straight away; after $FFFF the panel is empty until an
    // address is entered.
    machine.settings.memoryViewAddress = address + 1;
    // The poked byte may be one that the device page dump or the page line shows.
    refreshProcessorViews();
    refreshMemoryViews();
}

void DebuggerModel::loadBinaryFile(const std::string& loadAddressBox) {
    const uint16_t start = uint16_t(addressBox(loadAddressBox));
    machine.settings.binaryLoadAddress = start;
    // The path is read back from here after the choice; clearing it keeps an earlier choice from
    // being used.
    machine.chosenPath.clear();
    const bool chosen = machine.host.chooseFile(FILE_BINARY_LOAD) == 0;
    if (chosen && programFormatOf(machine.chosenPath) != ProgramFormat::Raw) {
        // S-records, Intel HEX and K7 tapes carry their own addresses; the box is ignored.
        ProgramFile program;
        std::string why;
        // The file is read in full before the first byte is written, so an unreadable one leaves
        // memory as it was.
        if (readProgramFile(machine.chosenPath, program, why)) {
            DebuggerWrites writes;
            for (const ProgramSegment& segment : program.segments)
                for (size_t i = 0; i < segment.bytes.size(); ++i)
                    busWrite(uint16_t(segment.address + i), segment.bytes[i]);
        } else {
            machine.noticeDetail = machine.chosenPath + " (" + why + ")";
            postNotice(NOTICE_MEDIA_UNREADABLE);
        }
    } else if (chosen) {
        // Only a regular file: a FIFO would block and a device could read without end.
        long long size = 0;
        if (std::FILE* file = openRegularFile(machine.chosenPath, size)) {
            DebuggerWrites writes;
            uint16_t address = start;
            uint8_t chunk[65536];
            size_t got = 0;
            // The address runs on from chunk to chunk: three bytes loaded at $FFFE go to $FFFE,
            // $FFFF and $0000.
            while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
                for (size_t i = 0; i < got; ++i)
                    busWrite(address++, chunk[i]); // wraps at $FFFF
            std::fclose(file);
        }
    }
    refreshMemoryViews();
}

ExecutionState& DebuggerModel::execution() const {
    return executionState();
}

int DebuggerModel::addressBox(const std::string& box) const {
    return readAddressBox(box, execution().symbols(), 4);
}

std::string clipboardText(const std::vector<std::string>& lines, bool includeRightColumn) {
    std::string text;
    for (const std::string& line : lines) {
        // Stops at the first line that does not fit and tries no shorter ones after it, so the
        // copied text has no gaps.
        if (line.size() + text.size() > size_t(CLIPBOARD_TEXT_LIMIT)) break;
        std::string copied = line;
        // One space for each tab keeps the length, so the cut columns below still hold.
        for (char& c : copied)
            if (c == '\t') c = ' ';
        // A dump line has 4 address digits, 16 groups of a tab and 2 digits, 2 spaces and 16
        // characters. That makes 70, so it is cut at 53, just past the last byte. A disassembly
        // line is padded to column 42, where its cycles start.
        if (!includeRightColumn) {
            // Drops the cycle column of a disassembly line and the text column of a dump line.
            const size_t cut = line.size() <= 60 ? 42 : 53;
            // The test matters: resize() would pad a shorter line with zero characters.
            if (copied.size() > cut) copied.resize(cut);
        }
        text += copied;
        text += "\r\n";
    }
    return text;
}
