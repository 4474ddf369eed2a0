// Save states: the whole running machine in one file, so a session can be kept and taken up
// again exactly where it was.
//
// What is kept: the processor, all RAM banks, the video RAM, the ROM and font images in use,
// the ACIA and MC6845 registers, the page-switch bank, the timing counters (row, blink, the
// cycle debt of the audio pump), the FrameBuffer, and the tape: its file name, its position
// and the image the unit held, so the state runs on even when the tape's file has changed.
// What is not: the settings (a user's choices stay theirs), the debugger's views, the disk
// images (the machine never reads them while it runs) and the sound device's queue.
//
// The file, all numbers little-endian:
//   0   8 bytes  magic "QORVASTA"
//   8   u32      format version (MACHINE_STATE_VERSION)
//   12  u32 x 10 the sizes it holds: header bytes, RAM banks, bytes per bank, video RAM
//                cells, ROM bytes, font bytes, FrameBuffer width and height, MC6845
//                registers, and the bytes of the payload that follows the header
//   52  u32      CRC-32 of the 52 bytes before it
//   56  payload  processor, devices, timing, memory, images, picture, tape (save_state.cpp)
//   end u32      CRC-32 of every byte before it
// A file of another version, with other sizes, cut short, longer than it says or whose CRC
// does not match is refused with its own reason, before anything of the machine changes.
// The header's own CRC is checked before any of its fields is believed, so a damaged
// header is called damaged, not another version or a cut file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t MACHINE_STATE_VERSION = 2;
constexpr int MACHINE_STATE_HEADER_BYTES = 56;

enum class StateResult {
    Ok,
    CannotRead,   // missing, unreadable, not a regular file
    NotAState,    // no magic: some other file
    OtherVersion, // a format this program does not read
    WrongSizes,   // a machine with other memory or screen sizes
    Truncated,    // shorter than its header says
    Damaged,      // longer than it says, CRC mismatch, or a value no machine can hold
    CannotWrite,  // the file could not be written (any old file is untouched)
    TapeNotSaved, // the tape in the unit had changes that could not be written back
};

// The running machine as state-file bytes.
std::vector<uint8_t> machineStateBytes();
// Checks `bytes` whole and only then puts the machine in that state; on any refusal the
// machine is exactly as it was. A modified tape in the unit is written back before the
// state's tape takes its place; if that fails nothing is loaded.
StateResult restoreMachineState(const std::vector<uint8_t>& bytes);

// The payload alone (the bytes between the header's CRC and the file's), checked as a restore
// checks it, changing nothing: Ok when it holds a machine, Damaged when not. The header and
// its CRCs are the cheap part of a state; the fuzzer goes straight to what lies behind them.
StateResult checkMachineStatePayload(const uint8_t* payload, size_t size);

// A modified tape is written back first, as a cold start would. The state file is replaced
// atomically: a failed save leaves any older file as it was.
StateResult saveMachineState(const std::string& path, int* systemError = nullptr);
StateResult loadMachineState(const std::string& path);

// Rebuilds whatever is derived from the machine's fields after they were replaced wholesale
// (a loaded state): caches of the memory map, the picture on screen, the status bar.
void afterMachineStateLoaded();

// The text number that tells the user about `result` (0 for Ok).
int stateResultText(StateResult result);

// CRC-32 (the zlib polynomial) of `size` bytes.
uint32_t crc32Of(const uint8_t* data, size_t size);
