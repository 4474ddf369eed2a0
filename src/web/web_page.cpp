// The page's side of the module: the host hooks and the wave output as calls into the page's
// script (qorva-page.js, as Module.qorvaHost), and the functions the script calls. Everything
// runs on the browser's main thread, between its events, as the window's code runs between
// Qt's.
#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/notice_text.h"
#include "frontend/status_note.h"
#include "headless/headless_session.h"
#include "headless/screen_text.h"
#include "machine/audio_pump.h"
#include "machine/devices/acia.h"
#include "machine/display.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/media_change.h"
#include "machine/picture_scale.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "machine/warp.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"
#include "web/web_keys.h"
#include "web/web_session.h"

// clang-format off
EM_JS(void, jsFrameChanged, (), { Module.qorvaHost.frameChanged(); });
EM_JS(void, jsStatusChanged, (), { Module.qorvaHost.statusChanged(); });
EM_JS(void, jsNotice, (const char* text), { Module.qorvaHost.notice(UTF8ToString(text)); });
EM_JS(void, jsPauseChanged, (int paused), { Module.qorvaHost.pauseChanged(paused); });
EM_JS(void, jsTextsChanged, (), { Module.qorvaHost.textsChanged(); });
EM_JS(void, jsAudioOpen, (), { Module.qorvaHost.audioOpen(); });
EM_JS(void, jsAudioWrite, (const uint8_t* samples, int length),
      { Module.qorvaHost.audioWrite(samples, length); });
EM_JS(void, jsAudioClose, (), { Module.qorvaHost.audioClose(); });
// clang-format on

namespace {

// The module's own memory file system holds the settings file and the tapes.
constexpr char PROGRAM_DIR[] = "/qorva/";
constexpr char TAPE_DIR[] = "/tapes/";

// The sound output: the page plays the buffers through its audio worklet, or times them by
// its clock until the browser lets it start audio, and hands each back through
// qorva_buffer_done.
class PageWaveOutput : public WaveOutput {
  public:
    bool open(WaveCallback onMessage, void* userData) override {
        callback = onMessage;
        user = userData;
        jsAudioOpen();
        callback(WAVE_OPENED, user);
        return true;
    }
    void prepare(WaveHeader& header) override { header.flags |= WAVE_PREPARED; }
    void write(WaveHeader& header) override {
        if (header.length > 0) jsAudioWrite(header.data, header.length);
    }
    void unprepare(WaveHeader& header) override { header.flags &= ~WAVE_PREPARED; }
    void close() override {
        if (!callback) return;
        jsAudioClose();
        callback(WAVE_CLOSED, user);
        callback = nullptr;
    }
    void bufferDone() {
        if (callback) callback(WAVE_DONE, user);
    }

  private:
    WaveCallback callback = nullptr;
    void* user = nullptr;
};

PageWaveOutput pageOutput;
std::vector<uint32_t> shownFrame(FRAME_WIDTH* FRAME_HEIGHT);
std::string shownStatus[4];
std::vector<uint8_t> pixels;
std::string textResult;
bool warp = false;
long long buffersPaced = 0;

// Most frames repeat the one before (a monitor waiting for a key): only a changed one is
// drawn again. Compared a pixel at a time: the module's memcmp goes byte by byte, at four
// times the cost.
void presentToPage() {
    if (std::equal(shownFrame.begin(), shownFrame.end(), machine.frameBuffer)) return;
    std::copy(std::begin(machine.frameBuffer), std::end(machine.frameBuffer), shownFrame.begin());
    jsFrameChanged();
}

std::string statusPart(int part) {
    if (part < 3) return statusBarText(part);
    const int note = statusNote();
    return note < 0 ? std::string() : textOf(note);
}

void writeStatusToPage() {
    bool changed = false;
    for (int part = 0; part < 4; ++part) {
        std::string text = statusPart(part);
        if (text == shownStatus[part]) continue;
        shownStatus[part] = std::move(text);
        changed = true;
    }
    if (changed) jsStatusChanged();
}

void noticeToPage(int code) {
    jsNotice(noticeLine(code, noticeNamesFile(code) ? machine.noticeDetail : "").c_str());
}

HostHooks pageHooks() {
    HostHooks hooks;
    hooks.presentFrame = presentToPage;
    hooks.writeStatusBar = writeStatusToPage;
    hooks.postNotice = noticeToPage;
    hooks.checkPauseItem = [](int paused) {
        writeStatusToPage();
        jsPauseChanged(paused);
    };
    hooks.applyMenuTexts = [] {
        writeStatusToPage();
        jsTextsChanged();
    };
    // No box for a missing sound device: the page keeps time by its clock then.
    hooks.showWaveOpenError = [] {};
    return hooks;
}

const char* keep(std::string text) {
    textResult = std::move(text);
    return textResult.c_str();
}

// The page's elements that show a text of the table, by their id.
struct PageText {
    const char* element;
    int text;
};
constexpr PageText PAGE_TEXTS[] = {
    {"pause", TEXT_STATUS_PAUSED},
    {"warp", TEXT_WEB_WARP},
    {"cold-start", TEXT_WEB_COLD_START},
    {"paste", TEXT_WEB_PASTE},
    {"screenshot", TEXT_WEB_SCREENSHOT},
    {"tape-legend", TEXT_DEVICES_TAPE},
    {"tape-load", TEXT_WEB_TAPE_LOAD},
    {"tape-blank", TEXT_WEB_TAPE_BLANK},
    {"tape-download", TEXT_WEB_TAPE_DOWNLOAD},
    {"tape-protected-label", TEXT_DEVICES_WRITE_PROTECTED},
    {"drop-hint", TEXT_WEB_DROP_HINT},
    {"settings-legend", TEXT_WEB_SETTINGS},
    {"frequency-label", TEXT_WEB_FREQUENCY},
    {"color-label", TEXT_SETTINGS_COLOR},
    {"color-green", TEXT_SETTINGS_GREEN},
    {"color-amber", TEXT_SETTINGS_AMBER},
    {"color-white", TEXT_SETTINGS_WHITE},
    {"language-label", TEXT_SETTINGS_LANGUAGE},
    {"language-french", TEXT_SETTINGS_FRENCH},
    {"language-english", TEXT_SETTINGS_ENGLISH},
    {"keys-hint", TEXT_WEB_KEYS},
};

} // namespace

extern "C" {

// Starts the machine; the settings file, if the browser kept one, is already in place.
EMSCRIPTEN_KEEPALIVE void qorva_start(int browserLanguage) {
    std::fill(shownFrame.begin(), shownFrame.end(), 0xFFFFFFFFu);
    for (std::string& part : shownStatus)
        part = "\x01"; // matches no text, so the first status is written
    warp = false;
    buffersPaced = 0;
    std::error_code error;
    std::filesystem::create_directories(PROGRAM_DIR, error);
    std::filesystem::create_directories(TAPE_DIR, error);
    startWebMachine(pageHooks(), browserLanguage, &pageOutput, PROGRAM_DIR);
}

EMSCRIPTEN_KEEPALIVE const char* qorva_version() {
    return QORVA_VERSION;
}

// A buffer the page has played (or timed) is free again.
EMSCRIPTEN_KEEPALIVE void qorva_buffer_done() {
    pageOutput.bufferDone();
}

// The page's tick, as the window's timer: the audio pump, which runs the machine for each
// buffer handed back, or warp's slices for up to `budgetMs` of the page's time.
EMSCRIPTEN_KEEPALIVE double qorva_tick(double budgetMs) {
    if (warp) {
        const double end = emscripten_get_now() + budgetMs;
        return double(warpTick([end] { return emscripten_get_now() < end; }));
    }
    for (int round = 0; round < WAVE_BUFFER_COUNT; ++round) {
        const int freeBefore = machine.freeBuffers.load();
        audioPump();
        if (machine.paused || machine.freeBuffers.load() >= freeBefore) break;
        ++buffersPaced;
    }
    return 0;
}

// Buffers of the machine's own time that the pump has queued since the start.
EMSCRIPTEN_KEEPALIVE double qorva_buffers_paced() {
    return double(buffersPaced);
}
EMSCRIPTEN_KEEPALIVE int qorva_cycles_per_sample() {
    return cyclesPerSample();
}

EMSCRIPTEN_KEEPALIVE int qorva_key(const char* key, int ctrl, int alt, int shift, int meta,
                                   int altGraph) {
    return routeWebKey({key, ctrl != 0, alt != 0, shift != 0, meta != 0, altGraph != 0}) ? 1 : 0;
}

// Text from the clipboard, a drop or the test hook, typed as a paste.
EMSCRIPTEN_KEEPALIVE int qorva_paste(const char* utf8) {
    return int(startPaste(utf8));
}
EMSCRIPTEN_KEEPALIVE int qorva_paste_remaining() {
    return int(pasteRemaining());
}

// Runs `n` cycles at once, as the headless runner does, whatever the page's own pacing.
EMSCRIPTEN_KEEPALIVE double qorva_run_cycles(double n) {
    TypedInput nothing;
    RunLimits limits;
    limits.maxCycles = static_cast<long long>(n);
    return double(runHeadless(nothing, limits).cycles);
}

EMSCRIPTEN_KEEPALIVE const char* qorva_screen_text() {
    return keep(screenText());
}

// The picture as `channels` bytes a pixel, every line `lineRepeat` times; the whole screen is
// drawn again first when `redraw`, as the runner does for a screenshot.
EMSCRIPTEN_KEEPALIVE const uint8_t* qorva_pixels(int channels, int lineRepeat, int redraw) {
    if (redraw) redrawAndPresent();
    pixels.resize(size_t(FRAME_WIDTH) * FRAME_HEIGHT * lineRepeat * channels);
    framePixels(channels, lineRepeat, pixels.data());
    return pixels.data();
}

// Where the picture goes in a canvas of `width` x `height` device pixels: x, y, width, height.
EMSCRIPTEN_KEEPALIVE const int* qorva_picture_rect(int width, int height) {
    static int rect[4];
    const PictureRect r = crispPictureRect(width, height);
    rect[0] = r.x;
    rect[1] = r.y;
    rect[2] = r.width;
    rect[3] = r.height;
    return rect;
}

EMSCRIPTEN_KEEPALIVE const char* qorva_status(int part) {
    return part >= 0 && part < 4 ? shownStatus[part].c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* qorva_text(int number) {
    return textOf(number);
}
// Every text of the page in the current language, one "element id<TAB>text" a line; the
// title first.
EMSCRIPTEN_KEEPALIVE const char* qorva_page_texts() {
    std::string title = textOf(TEXT_ABOUT_VERSION);
    const size_t at = title.find("%s");
    if (at != std::string::npos) title.replace(at, 2, QORVA_VERSION);
    std::string lines = "title\t" + title + "\n";
    for (const PageText& entry : PAGE_TEXTS)
        lines += std::string(entry.element) + "\t" + textOf(entry.text) + "\n";
    return keep(lines);
}

EMSCRIPTEN_KEEPALIVE void qorva_cold_start() {
    coldStart();
}
EMSCRIPTEN_KEEPALIVE void qorva_set_paused(int on) {
    setPaused(on);
}
EMSCRIPTEN_KEEPALIVE int qorva_paused() {
    return machine.paused;
}
EMSCRIPTEN_KEEPALIVE void qorva_set_warp(int on) {
    warp = on != 0;
}

EMSCRIPTEN_KEEPALIVE int qorva_setting(int which) {
    return webSetting(which);
}
EMSCRIPTEN_KEEPALIVE int qorva_set_setting(int which, int value) {
    return setWebSetting(which, value) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* qorva_settings_path() {
    return keep(machine.programDir + "qorva.ini");
}

// The tape folder's path for a file the browser gives (a pick or a drop).
EMSCRIPTEN_KEEPALIVE const char* qorva_tape_path(const char* browserName) {
    return keep(TAPE_DIR + webTapeName(browserName));
}
// Puts the file at `path` into the tape unit, as a drop on the window does.
EMSCRIPTEN_KEEPALIVE int qorva_insert_tape(const char* path) {
    return insertMedia(SLOT_TAPE, path) ? 1 : 0;
}
// A new blank tape named `path` in the unit, unless a file of that name is there already.
EMSCRIPTEN_KEEPALIVE int qorva_blank_tape(const char* path) {
    return makeBlankTapeIfMissing(path) && insertMedia(SLOT_TAPE, path) ? 1 : 0;
}
// Writes the tape's changes back to its file and names it; "" with no tape in the unit.
EMSCRIPTEN_KEEPALIVE const char* qorva_tape_file() {
    if (!machine.tapeLoaded || machine.settings.tapeImageName.empty()) return "";
    writeBackTape();
    return keep(slotPath(SLOT_TAPE));
}

} // extern "C"
