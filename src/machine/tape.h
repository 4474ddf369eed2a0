// The K7 tape unit, driven by traps on the monitor's tape byte routines.
//
// The whole tape is a byte array in memory; the monitor's byte-read and byte-write routines
// are intercepted and finish at once with the next byte. The image is loaded from the file
// named in the settings at every cold start (which rewinds it) and written back, when
// changed, before the next load and at exit. A file whose name holds ".txt" is turned into a
// one-file K7 image instead (host text: LF or CR LF line ends become CR, UTF-8 becomes
// Latin-1). A tape whose changes could not be saved is kept in the unit
// (rewound) instead of being reloaded, so nothing written to it is lost.
//
// Limits of our own: a file above TAPE_FILE_LIMIT bytes is not loaded, and the image never
// grows beyond TAPE_IMAGE_LIMIT bytes; both are refused with a notice, never a crash.
#pragma once

#include <cstdint>
#include <string>

constexpr uint16_t TAPE_READ_ENTRY = 0xF9EB;
constexpr uint16_t TAPE_READ_CONTINUE = 0xFA90;
constexpr uint16_t TAPE_WRITE_ENTRY = 0xFAC9;
constexpr uint16_t TAPE_WRITE_CONTINUE = 0xFAF2;
// Ours, for the built-in monitor's catalogue: a read that, at the tape's end, returns to
// TAPE_READ_END_CONTINUE instead of waiting there, with no notice and the position kept (so
// the next plain read still says the tape has ended). It lies inside the byte-read routine,
// which the read trap always skips, so no other monitor runs code there.
constexpr uint16_t TAPE_READ_OR_END_ENTRY = 0xF9EE;
constexpr uint16_t TAPE_READ_END_CONTINUE = 0xFA93;

constexpr int TAPE_FILE_LIMIT = 64 * 1024 * 1024;
constexpr int TAPE_IMAGE_LIMIT = 128 * 1024 * 1024;

// A tape file whose name holds ".txt" is host text, turned into a one-file K7 image as it loads;
// any other is a K7 image.
bool isTextTapeName(const std::string& name);

void loadTape();
// Takes the tape out of the unit (its image freed, unsaved changes dropped); the name stays.
void emptyTapeUnit();
void convertTextToTape(const uint8_t* text, int length);
void writeBlockStart(uint8_t type, uint8_t length);
// Stores v at the tape position; false when the image cannot grow to hold it (nothing stored).
bool tapePutByte(uint8_t v);
void tapeReadTrap();
void tapeReadOrEndTrap();
// True while the processor waits at a tape routine's entry because the unit is connected but
// holds no tape: nothing but a reset ends that wait.
bool tapeWaitsForATape();
// True while the write routine retries a write the tape refused (write-protected or full)
// after the refusal was told once: a reset, or the write going through, ends it.
bool tapeWriteWaitsOnARefusal();
void tapeWriteTrap();
// The unit refuses the machine's writes: the tape is write-protected, or this program may
// write no tape (another one holds the settings folder).
bool tapeRefusesWrites();
// Writes a changed tape back to its file; a tape restored from a machine state is never
// written to a path the state named, only to one the user chooses (saveTapeAs).
void writeBackTape();
// The unit holds changes that no file has yet.
bool tapeHasUnsavedChanges();
// The tape's file as shown to the user; for a tape restored from a state, its shown name.
std::string tapeShownPath();
// Writes the tape to `path`, which becomes its file; false (noticeDetail = path) when the
// write failed, the tape unchanged.
bool saveTapeAs(const std::string& path);
// Writes the tape's changes back, and when that cannot be done asks the host what to do
// (askUnsavedTape) until they are saved or dropped. False when they stay unsaved.
bool settleTapeChanges(bool leaving);
