// MachineState: the single record of the emulated Goupil G3 and of the host state the core
// needs. It exists for the whole run (the global `machine`); each area owns its fields and
// the others read and write them directly, between processor steps.
//
// Threading rule: everything in this record is read and written on one thread (the GUI
// thread in the windowed program, the main thread elsewhere), so no field is locked. The one
// exception is the audio completion count, `freeBuffers`, the number of buffers the audio
// device has handed back: the device's callback raises it on its own thread and the audio
// pump takes it on the machine's thread. It is a std::atomic for that reason, and must stay
// an atomic (or be read and written under one lock on both sides); no other field may be
// touched from another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "cpu/cpu_state.h"
#include "machine/host_hooks.h"
#include "machine/settings.h"
#include "machine/wave_output.h"

constexpr int FRAME_WIDTH = 672;
constexpr int FRAME_HEIGHT = 320;
constexpr int DISK_IMAGE_BYTES = 737280;
// Bits of watchHit: the watched address was read, written (both for a read-modify-write).
constexpr int WATCH_READ = 1;
constexpr int WATCH_WRITE = 2;

// The bus hooks before anything is installed: an open bus that reads $FF and ignores writes,
// so a tool that forgets to install a memory map gets wrong data, not a crash.
uint8_t openBusRead(uint16_t address);
void openBusWrite(uint16_t address, uint8_t value);

// What the renderer drew one character row from (devices/crtc6845.h), so that the timing
// loop draws a row again only when something it shows has changed.
// What a character row shows besides its cells: where its cells start in video RAM, its
// height, the cursor's cell in the row and how it looks, the colours and the font.
struct RowLook {
    int start = 0, lines = 0;
    int cursorColumn = -1, cursorLook = 0;
    uint32_t background = 0, foreground = 0;
    const uint8_t* font = nullptr;
    bool operator==(const RowLook&) const = default;
};

struct RowPicture {
    bool drawn = false;
    unsigned epoch = 0; // pictureEpoch when drawn
    RowLook look;       // as it was drawn
    // Two pixels it drew (the first and the last), which a frame written over behind the
    // renderer's back no longer holds.
    int firstPixel = -1, lastPixel = -1;
    uint32_t firstValue = 0, lastValue = 0;
    uint32_t cells[80] = {};
};
constexpr int PICTURE_ROWS = 129; // rows 0 to 128, the most R4 can ask for

struct MachineState {
    // Processor and its two bus hooks; the processor touches memory only through these.
    CpuState cpu;
    uint8_t (*readHook)(uint16_t address) = openBusRead;
    void (*writeHook)(uint16_t address, uint8_t value) = openBusWrite;

    // Memory map and devices.
    uint8_t bankedRam[16][65536] = {};
    uint32_t videoRam[4096] = {};
    uint8_t romImage[16384] = {};
    // The image the machine falls back to when the ROM name is emptied (the built-in
    // monitor where one is built in); null when there is none.
    const uint8_t* builtinRom = nullptr;
    uint8_t loadedFont[4096] = {};
    const uint8_t* fontImage = nullptr; // loadedFont or builtinFont
    int currentBank = 15;
    uint16_t watchAddress = 0;
    int watchHit = 0; // WATCH_READ and WATCH_WRITE bits, 0 for none
    int videoRamView = 0;
    int pageSwitchView = 0;
    int romWriteEnable = 0; // the debugger's writes reach the ROM where reads show it
    // The user cancelled the ROM or font chooser, which chooses the built-in image: with no
    // name set, cold starts then use it without asking. Kept by the host with its own options.
    bool builtinRomChosen = false;
    bool builtinFontChosen = false;
    uint32_t CR = 0, TDR = 0, RDR = 0; // ACIA
    // Pasted text still to type (paste_queue.h): the characters from pasteNext on.
    std::string pasteText;
    size_t pasteNext = 0;
    long long typeAheadDropped = 0; // keys lost since the queue last emptied

    int crtcIndex = 0;
    int crtcRegisters[18] = {};

    // Timing loop.
    int blinkPeriod = 500000;
    int blinkCounter = 0;
    int blinkPhase = 0;
    int rowCycles = 0;
    int currentRow = 0;
    // The last invalid operation code run (with its prefix, as cpuStep reports it) and the
    // address it was fetched from, for telling the user where the processor stopped.
    int lastInvalidCode = 0;
    uint16_t lastInvalidAddress = 0;

    // Display.
    uint32_t frameBuffer[FRAME_WIDTH * FRAME_HEIGHT] = {};
    uint32_t palette[16] = {};
    int fullScreen = 0;
    // The rows as last drawn. Everything a row's picture depends on besides its own record
    // (the frame written by someone else, the font's bytes, rows drawn at another height)
    // raises pictureEpoch, after which every row is drawn anew.
    RowPicture rowPictures[PICTURE_ROWS];
    unsigned pictureEpoch = 1;
    int lastDrawnLines = 0;
    // Every row at every pass, whether or not it changed (the way to check the comparison).
    int redrawAllRows = 0;
    // The frame lines the renderer has drawn since the last present (drawnTop inclusive,
    // drawnBottom exclusive; none when drawnTop >= drawnBottom), and whether the present now
    // being made ends a frame of the timing loop, so that nothing but the renderer has
    // written the frame since the present before: the host then needs no comparison.
    int drawnTop = FRAME_HEIGHT, drawnBottom = 0;
    int presentingRenderedFrame = 0;

    // Audio pacing. freeBuffers is the one field another thread touches: the wave output's
    // callback gives buffers back through it while the pump takes them on the GUI thread.
    std::atomic<int> freeBuffers = 0;
    int bufferIndex = 0; // the next buffer to fill
    uint8_t audioPool[WAVE_BUFFER_COUNT * WAVE_BUFFER_SAMPLES] = {};
    WaveHeader waveHeaders[WAVE_BUFFER_COUNT] = {};
    int cycleCarry = 0; // cycles earlier samples ran short of (+) or beyond (-) their budget
    int levelAccumulator = 0;
    int lastLevel = 128;
    int pausedRefreshCountdown = 0;
    WaveOutput* waveOut = nullptr; // the open device; null when none could be opened

    // Tape unit.
    std::vector<uint8_t> tapeImage;
    int tapeCapacity = 0;
    int tapeLength = 0;
    int tapePosition = 0;
    int tapeModified = 0;
    int tapeLoaded = 0;
    // A refused write (protected or full tape) has said why; the routine retries at every
    // step, so the wait stays silent until a write goes through or a reset ends it.
    int tapeRefusalNoticed = 0;
    // The tape came out of a machine state: it has no file of its own and is never written
    // back to a path the state named (a state from elsewhere must not choose where we
    // write); detachedTapeName is only what the status bar shows for it.
    int tapeDetached = 0;
    std::string detachedTapeName;

    // Disk slots.
    uint8_t diskImage[4][DISK_IMAGE_BYTES] = {};
    int diskImageSize[4] = {};

    // Host state the core uses.
    int paused = 0;
    int poweredOn = 1;
    int noticeShowing = 0;
    // The file a media notice is about (tape save or load failures); the host shows it after
    // the notice text. Notices carry only a text number, so the name waits here.
    std::string noticeDetail;
    int debuggerWindowOpen = 0; // setPaused does nothing while set
    int frameInsetX = 0, frameInsetTop = 0, frameInsetBottom = 0;
    std::string programDir; // current directory at start-up, ending with the separator
    // Another running program holds the settings folder: this one writes neither the settings
    // nor any tape, so neither program loses the other's changes.
    int settingsReadOnly = 0;
    std::string chosenPath; // the file chooser's result and scratch path
    char versionString[11] = {};
    HostHooks host = {};

    Settings settings;
};

extern MachineState machine;

// Puts `machine` back to the values a fresh process starts with, in place (the record is
// several megabytes, too large for a temporary). Every hook returns to its default: the quiet
// host and the open bus. Call it only while no other thread uses the record (audio closed).
void resetMachine();

// The host's path separator, used wherever a directory is joined to a name.
constexpr char PATH_SEPARATOR = '/';
