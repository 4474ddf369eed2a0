// qorva-headless: the emulated machine on the command line, for scripts, tests and speed
// measurements, or to use the machine in a terminal. It starts up as the program does
// (settings defaults, the built-in monitor, the files named on the command line, cold start),
// runs unthrottled or, interactive, at the machine's speed until the user quits, then reports.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "headless/headless_options.h"
#include "headless/headless_session.h"
#include "headless/interactive_session.h"
#include "headless/screen_text.h"
#include "headless/screenshot_file.h"
#include "machine/display.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "machine/media_change.h"
#include "machine/program_load.h"
#include "machine/settings.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "settings/locale_language.h"
#include "support/atomic_write.h"
#include "support/regular_file.h"

namespace {

constexpr double DEFAULT_MS = 1000;
constexpr double TYPING_CAP_MS = 600000;
constexpr double DEFAULT_SETTLE_MS = 200;

int fail(const std::string& message) {
    std::fprintf(stderr, "qorva-headless: %s\n", message.c_str());
    return 1;
}

// The size of a regular file that can be read; negative otherwise.
long long readableSize(const std::string& path) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) return -1;
    std::fclose(file);
    return size;
}

// A short image still loads (its missing end keeps what was there), but the screen may then
// be garbage, so the user learns why.
void warnIfShort(const char* what, const std::string& path, long long size, long long expected) {
    if (size < expected)
        std::fprintf(stderr,
                     "qorva-headless: warning: the %s %s is %lld bytes, not %lld; the bytes past "
                     "its end keep what was there before\n",
                     what, path.c_str(), size, expected);
}

// The command line's --tape with --tape-writable is the one file a tape restored from a machine
// state may be saved to; the state's own name never is. Offered once, so a failing write ends.
std::string writableTapePath;

int saveUnsavedTapeToTheNamedFile(int) {
    if (!machine.tapeDetached || writableTapePath.empty()) return TAPE_KEEP;
    machine.chosenPath = writableTapePath;
    writableTapePath.clear();
    return TAPE_SAVE_AS;
}

std::string registerText() {
    const CpuState& c = machine.cpu;
    char text[96];
    std::snprintf(text, sizeof text, "A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X CC=%02X",
                  c.A, c.B, c.X, c.Y, c.U, c.S, c.DP, c.CC);
    return text;
}

// "87" or, with its prefix, "10 87".
std::string operationCodeText(int code) {
    char text[16];
    if (code > 0xFF)
        std::snprintf(text, sizeof text, "%02X %02X", code >> 8 & 0xFF, code & 0xFF);
    else
        std::snprintf(text, sizeof text, "%02X", code);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    HeadlessOptions options;
    std::string error;
    if (!parseHeadlessOptions(argc, argv, options, error)) return fail(error);
    if (options.help) {
        std::fputs(headlessUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("qorva-headless " QORVA_VERSION);
        return 0;
    }
    if (options.interactive && !haveTerminal())
        return fail("--interactive needs a terminal on stdin and stdout (use --screen to print "
                    "the screen instead)");

    startHeadless();
    Settings& settings = machine.settings;
    // The runner reads no configuration file, so without --lang the locale decides.
    settings.language = options.language >= 0 ? options.language : languageFromLocale();
    settings.cpuFrequencyKHz = options.frequencyKHz;
    settings.stopOnInvalidOpcode = options.stopOnInvalid ? 1 : 0;
    settings.tapeUnitConnected = options.tapeUnitOff ? 0 : 1;
    settings.tapeWriteProtect = options.tapeWritable ? 0 : 1;

    // Every file named on the command line is checked before anything runs.
    if (!options.romPath.empty()) {
        const long long size = readableSize(options.romPath);
        if (size < 0) return fail("cannot read the ROM image " + options.romPath);
        warnIfShort("ROM image", options.romPath, size, sizeof machine.romImage);
        setSlotPath(SLOT_ROM, options.romPath);
    }
    if (!options.fontPath.empty()) {
        const long long size = readableSize(options.fontPath);
        if (size < 0) return fail("cannot read the font image " + options.fontPath);
        warnIfShort("font image", options.fontPath, size, sizeof machine.loadedFont);
        setSlotPath(SLOT_FONT, options.fontPath);
    }
    if (!options.tapePath.empty()) {
        if (options.tapeWritable && !makeBlankTapeIfMissing(options.tapePath))
            return fail("cannot create the tape " + options.tapePath);
        const long long size = readableSize(options.tapePath);
        if (size < 0)
            return fail("cannot read the tape " + options.tapePath +
                        (options.tapeWritable ? "" : " (--tape-writable starts a new one)"));
        if (size > TAPE_FILE_LIMIT && !options.tapeUnitOff)
            return fail("cannot load the tape " + options.tapePath + ": it is " +
                        std::to_string(size) + " bytes, more than the " +
                        std::to_string(TAPE_FILE_LIMIT) + " a tape may hold");
        setSlotPath(SLOT_TAPE, options.tapePath);
        if (options.tapeWritable) {
            writableTapePath = slotPath(SLOT_TAPE);
            // What a run killed while writing the tape back left beside it.
            removeStaleTemporaries(machine.settings.tapeImageDir);
        }
    }
    machine.host.askUnsavedTape = saveUnsavedTapeToTheNamedFile;
    std::vector<LoadedBytes> loads;
    for (const BinaryLoad& load : options.loads)
        if (!readProgramLoad(load, loads, error)) return fail(error);

    coldStart();
    // Whatever else kept the tape out of the unit stops the run like an unreadable tape.
    if (!options.tapePath.empty() && !options.tapeUnitOff && !machine.tapeLoaded)
        return fail("cannot load the tape " + options.tapePath);
    placeLoadedBytes(loads);

    RunLimits limits;
    const bool limitGiven = options.ms >= 0 || options.cycles >= 0;
    if (options.cycles >= 0)
        limits.maxCycles = options.cycles;
    else if (options.ms >= 0)
        limits.maxCycles = cyclesForMs(options.ms);
    else
        limits.maxCycles = cyclesForMs(options.hasTyped ? TYPING_CAP_MS : DEFAULT_MS);
    if (options.settleMs >= 0)
        limits.settleCycles = cyclesForMs(options.settleMs);
    else if (options.hasTyped && !limitGiven)
        limits.settleCycles = cyclesForMs(DEFAULT_SETTLE_MS);

    TypedInput input{options.typed};
    const auto started = std::chrono::steady_clock::now();
    RunResult result;
    if (options.interactive) {
        const InteractiveResult interactive = runInteractive(input);
        result.cycles = interactive.cycles;
        result.paused = machine.paused != 0;
        result.inputConsumed = true; // the user saw what was typed and chose when to quit
        if (interactive.terminalLost)
            std::fprintf(stderr, "qorva-headless: the terminal went away; stopping\n");
    } else {
        result = runHeadless(input, limits);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    int status = 0;
    saveAllMedia();
    if (tapeHasUnsavedChanges())
        status = fail(machine.tapeDetached
                          ? "the changes to the tape " + machine.detachedTapeName +
                                ", restored from a machine state, were not saved (name a file "
                                "with --tape FILE --tape-writable)"
                          : "the tape could not be written back to " + slotPath(SLOT_TAPE));
    // Interactive, the status line has shown the notices; stderr would have written over it.
    if (!options.interactive) {
        std::fputs(noticeSummary().c_str(), stderr);
        if (result.waitedForTape)
            std::fprintf(stderr, "qorva-headless: a tape routine waited for a tape, but the unit "
                                 "was empty (name one with --tape)\n");
    }
    if (result.paused && machine.settings.stopOnInvalidOpcode && machine.lastInvalidCode != 0)
        std::fprintf(stderr,
                     "qorva-headless: stopped at the invalid operation code %s at $%04X (%s)\n",
                     operationCodeText(machine.lastInvalidCode).c_str(), machine.lastInvalidAddress,
                     registerText().c_str());
    else if (result.paused)
        std::fprintf(stderr, "qorva-headless: the machine paused itself\n");

    if (!options.screenshotPath.empty()) {
        redrawAndPresent(); // every row, so the picture is one whole frame
        if (writeScreenshotFile(options.screenshotPath) != 0)
            status = fail("cannot write the screenshot " + options.screenshotPath);
    }
    if (options.printScreen) std::fputs(screenText().c_str(), stdout);
    if (options.printSpeed) {
        const double perSecond = seconds > 0 ? double(result.cycles) / seconds : 0;
        std::fprintf(stderr,
                     "cycles %lld, host %.3f s, %.2f M cycles/s, %.1f x real time at %d kHz\n",
                     result.cycles, seconds, perSecond / 1e6,
                     perSecond / (1000.0 * settings.cpuFrequencyKHz), settings.cpuFrequencyKHz);
    }
    if (options.hasTyped && !result.inputConsumed) {
        std::fprintf(stderr, "qorva-headless: %zu typed characters were not read\n",
                     input.text.size() - input.next + (machine.RDR != 0 ? 1 : 0));
        if (status == 0) status = 2;
    }
    return status;
}
