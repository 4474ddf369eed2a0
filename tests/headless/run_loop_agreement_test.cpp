// The machine's batched run loop against stepping one instruction at a time. Each session
// runs twice from a fresh machine: once with the memory map's own hooks, so runCycles runs
// batches of instructions through the page table and the code window of PC's page, drawing
// only the rows whose picture changed; and once with hooks that only forward to busRead and
// busWrite, which runCycles steps one instruction at a time through the hooks as it always
// has, drawing every row at every pass. After every slice of cycles the two runs must agree
// on every register, the memory map's bookkeeping (currentBank, watchHit), the devices, the
// timing counters, the tape and the frame, and at the end on every byte of memory and every
// frame presented.
#include "monitor_fixture.h"

#include <cstring>
#include <functional>
#include <random>
#include <sstream>

#include "asm/asm_support.h"
#include "machine/address_map.h"
#include "machine/devices/acia.h"
#include "machine/media.h"
#include "machine/memory_map.h"

namespace {

uint8_t forwardingRead(uint16_t address) {
    return busRead(address);
}
void forwardingWrite(uint16_t address, uint8_t value) {
    busWrite(address, value);
}

enum class Path { Stepped, Batched };

uint64_t digest(const void* data, size_t bytes) {
    // FNV-1a over 64-bit words: every byte counts, fast enough for a megabyte per slice.
    uint64_t hash = 0xCBF29CE484222325ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
    }
    for (size_t i = bytes & ~size_t(7); i < bytes; ++i)
        hash = (hash ^ p[i]) * 0x100000001B3ull;
    return hash;
}

// What one slice left behind, compared field by field.
struct Snapshot {
    std::vector<std::pair<std::string, long long>> fields;
};

Snapshot takeSnapshot() {
    const CpuState& c = machine.cpu;
    Snapshot s;
    auto add = [&](const std::string& name, long long value) {
        s.fields.emplace_back(name, value);
    };
    add("A", c.A), add("B", c.B), add("DP", c.DP), add("CC", c.CC), add("X", c.X);
    add("Y", c.Y), add("U", c.U), add("S", c.S), add("PC", c.PC);
    add("pendingInterrupts", c.pendingInterrupts), add("syncState", c.syncState);
    add("addedCycles", c.addedCycles), add("effectiveAddress", c.effectiveAddress);
    add("currentBank", machine.currentBank), add("watchHit", machine.watchHit);
    add("CR", machine.CR), add("TDR", machine.TDR), add("RDR", machine.RDR);
    add("crtcIndex", machine.crtcIndex);
    for (int r = 0; r < 18; ++r)
        add("R" + std::to_string(r), machine.crtcRegisters[r]);
    add("blinkCounter", machine.blinkCounter), add("blinkPhase", machine.blinkPhase);
    add("rowCycles", machine.rowCycles), add("currentRow", machine.currentRow);
    add("lastInvalidCode", machine.lastInvalidCode);
    add("lastInvalidAddress", machine.lastInvalidAddress);
    add("paused", machine.paused);
    add("tapePosition", machine.tapePosition), add("tapeLength", machine.tapeLength);
    add("tapeImage", (long long)digest(machine.tapeImage.data(), machine.tapeImage.size()));
    add("bankedRam", (long long)digest(machine.bankedRam, sizeof machine.bankedRam));
    add("videoRam", (long long)digest(machine.videoRam, sizeof machine.videoRam));
    add("romImage", (long long)digest(machine.romImage, sizeof machine.romImage));
    add("frameBuffer", (long long)digest(machine.frameBuffer, sizeof machine.frameBuffer));
    return s;
}

std::vector<uint64_t> presentedFrames;

struct Recording {
    std::vector<Snapshot> slices;
    std::vector<uint64_t> frames; // the frame buffer at every present
    std::vector<uint8_t> memory;  // every RAM bank, the video RAM and the ROM at the end
};

// Slice sizes taken in turn: the audio pump's sample, the debugger's single step, the
// headless runner's slice, a row and a bit, and odd sizes that end batches anywhere.
constexpr int SLICES[] = {90, 1, 2000, 3201, 7, 512, 1, 45000, 333};

class Session {
  public:
    explicit Session(Path path) : path(path) {}

    // Every cold start installs the memory map's hooks; the stepped run replaces them.
    void coldStartMachine() {
        coldStart();
        useHooks();
    }
    void useHooks() {
        if (path == Path::Stepped) {
            machine.readHook = forwardingRead;
            machine.writeHook = forwardingWrite;
            machine.redrawAllRows = 1;
        }
    }

    // Types `keys` as the program reads them (Esc also resets the program, as the headless
    // runner does), then runs `settle` cycles more.
    void type(const std::string& keys, long long settle) {
        constexpr long long LIMIT = 100000000;
        size_t next = 0;
        long long after = -1;
        for (long long ran = 0; after < 0 || ran < after;) {
            if (machine.RDR == 0 && next < keys.size()) {
                const int c = static_cast<unsigned char>(keys[next++]);
                if (c == 0x1B) machineReset();
                keyCharacter(c);
            }
            if (after < 0 && next == keys.size() && machine.RDR == 0) after = ran + settle;
            ran += slice();
            if (ran > LIMIT) {
                ADD_FAILURE() << "the keys were not all read";
                return;
            }
        }
    }
    // Runs `cycles` cycles, or until the machine pauses itself.
    void runFor(long long cycles) {
        for (long long ran = 0; ran < cycles && !machine.paused;)
            ran += slice();
    }

    // Called between slices, as the debugger would between its steps.
    std::function<void(int sliceIndex)> betweenSlices;

    Recording finish() {
        std::vector<uint8_t> memory(reinterpret_cast<const uint8_t*>(machine.bankedRam),
                                    reinterpret_cast<const uint8_t*>(machine.bankedRam) +
                                        sizeof machine.bankedRam);
        const auto* video = reinterpret_cast<const uint8_t*>(machine.videoRam);
        memory.insert(memory.end(), video, video + sizeof machine.videoRam);
        memory.insert(memory.end(), machine.romImage, machine.romImage + sizeof machine.romImage);
        return {std::move(slices), presentedFrames, std::move(memory)};
    }

  private:
    int slice() {
        if (betweenSlices) betweenSlices(sliceCount);
        const int ran = runCycles(SLICES[sliceCount % std::size(SLICES)]);
        ++sliceCount;
        slices.push_back(takeSnapshot());
        // The debugger clears the hits it has seen.
        machine.watchHit = 0;
        return ran > 0 ? ran : 1;
    }

    Path path;
    int sliceCount = 0;
    std::vector<Snapshot> slices;
};

class RunLoopAgreement : public MonitorTest {
  protected:
    using Script = std::function<void(Session&)>;

    // A fresh machine with the built-in monitor, whose presents are recorded.
    Recording runScript(Path path, const Script& script) {
        startHeadless();
        presentedFrames.clear();
        machine.host.presentFrame = [] {
            presentedFrames.push_back(digest(machine.frameBuffer, sizeof machine.frameBuffer));
        };
        Session session(path);
        script(session);
        return session.finish();
    }

    void expectAgreement(const Script& script) {
        const Recording stepped = runScript(Path::Stepped, script);
        const Recording batched = runScript(Path::Batched, script);
        ASSERT_EQ(stepped.slices.size(), batched.slices.size());
        for (size_t i = 0; i < stepped.slices.size(); ++i) {
            const auto& a = stepped.slices[i].fields;
            const auto& b = batched.slices[i].fields;
            std::ostringstream differences;
            for (size_t f = 0; f < a.size(); ++f)
                if (a[f].second != b[f].second)
                    differences << " " << a[f].first << " " << a[f].second << " vs " << b[f].second;
            ASSERT_TRUE(differences.str().empty())
                << "after slice " << i << ":" << differences.str();
        }
        EXPECT_EQ(stepped.frames, batched.frames);
        EXPECT_GT(batched.frames.size(), 0u);
        ASSERT_EQ(stepped.memory.size(), batched.memory.size());
        for (size_t i = 0; i < stepped.memory.size(); ++i)
            ASSERT_EQ(stepped.memory[i], batched.memory[i]) << "memory byte " << i;
    }
};

TEST_F(RunLoopAgreement, MonitorTypingAndScrolling) {
    expectAgreement([](Session& s) {
        s.coldStartMachine();
        s.type("", 200000);
        s.type("M 1000 41 42 43\r" + std::string(40, '\r') + "D 1000 1400\r", 100000);
        s.type("hello\b\b\bXY there\r", 100000);
        s.type("\x1b", 50000); // Esc: a program reset keeps the screen
        s.type("D F000 F0FF\r", 1000000);
        // A paste types itself at row boundaries.
        startPaste("M 2000 55 66\nD 2000 2010\n");
        s.runFor(2000000);
    });
    EXPECT_EQ(machine.bankedRam[0][0x2001], 0x66); // the paste was typed
}

TEST_F(RunLoopAgreement, WatchAndDebuggerSwitchesChangingBetweenSlices) {
    // The watch moves over the monitor's variables, its code in the EPROM window, its stack,
    // video RAM and ROM, while ROM writes are enabled now and then; at the end both debugger
    // views stay raised, so the monitor runs wild on what they show, the same wild in both.
    expectAgreement([](Session& s) {
        s.coldStartMachine();
        const uint16_t watched[] = {0xF104, 0x4123, 0xF7F0, 0xE050, 0xFA00, 0x0000, 0xFFF2};
        s.betweenSlices = [&](int i) {
            machine.watchAddress = watched[(i / 3) % std::size(watched)];
            machine.romWriteEnable = i % 11 == 5;
        };
        s.type("D 1000 1100\rM 2000 11 22\r", 100000);
        s.betweenSlices = [](int i) {
            machine.videoRamView = i % 2;
            machine.pageSwitchView = 1;
        };
        s.runFor(400000);
    });
}

TEST_F(RunLoopAgreement, TapeSaveAndLoad) {
    expectAgreement([this](Session& s) {
        writeFile(path("agree.k7"), {});
        useTape("agree.k7", true);
        s.coldStartMachine();
        s.type("", 200000);
        for (int i = 0; i < 600; ++i)
            machine.bankedRam[0][0x1000 + i] = uint8_t(i * 13 + 1);
        s.type("S prog 1000 1257\r", 1500000); // each tape byte costs 1,000 cycles
        saveAllMedia();
        s.coldStartMachine(); // rewinds the tape
        s.type("", 200000);
        s.type("L\r", 1500000);
        s.coldStartMachine();
        s.type("", 200000);
        s.type("L prog 3000\r", 1500000);
    });
    EXPECT_EQ(machine.bankedRam[0][0x3000 + 599], uint8_t(599 * 13 + 1)) << screenText();
}

// Maps pages to other banks and to video RAM, writes a page switch through a translated alias
// of the switches, reads the EPROM window and writes it (dropped), reaches the device page
// through another logical page and through another bank, patches its own code, and ends by
// moving the screen start under the renderer's feet. A second program writes ROM bytes back,
// a third counts in a page whose switch the test changes between slices.
// The monitor cold-started and at its prompt, the program copied to $1000 of bank 0.
void startWithProgram(Session& s, const Assembled& program) {
    s.coldStartMachine();
    s.type("", 200000);
    std::memcpy(&machine.bankedRam[0][0x1000], program.bytes.data(), program.bytes.size());
}

const char* const PAGING_PROGRAM = R"(
        ORG     $1000
START   LDA     #$35
        STA     $FFF2           ; page 2: bank 3, page 5
        LDX     #$2000
        CLRB
FILL    STB     ,X+
        INCB
        CMPX    #$2400
        BNE     FILL
        LDA     #$FF
        STA     $FFF3           ; page 3: bank 15 page F, where $3FF2 is page switch 2
        LDA     #$36
        STA     $3FF2           ; page 2: bank 3, page 6
        LDD     $2000
        STD     $2002
        LDA     #$FE
        STA     $FFF9           ; page 9: the video RAM
        LDA     #$1E
        STA     $FFFA           ; page 10: bank 1, page E, plain RAM
        LDY     #4
ROUND   LDX     #$9000
        LDA     #'Z'
VIDEO   STA     ,X+
        STA     $0FFF,X         ; the same offset in page 10
        INCA
        CMPX    #$97D0
        BNE     VIDEO
        LEAY    -1,Y
        BNE     ROUND
        LDA     $9010           ; video RAM read back
        STA     $2100
        LDA     $4000           ; the EPROM window
        STA     $4000           ; dropped
        STA     $2101
        LDA     #$FF
        STA     $FFFA           ; page 10: bank 15 page F
        LDA     #14
        STA     $A380           ; the CRTC index: writes decode the translated page
        LDA     #$01
        STA     $A381           ; R14
        LDA     $A004           ; RAM: only logical page 15 reads the ACIA
        STA     $2102
        LDA     $F004           ; the ACIA status
        STA     $2103
        LDA     $F381           ; R14 again, through the device page
        STA     $2105
        LDA     $F005           ; the ACIA data: no key, so 0
        STA     $2106
        LDA     $5000           ; the EPROM window, written back: to bank 15 RAM, or to the
        STA     $5000           ; ROM itself (unchanged) while the debugger's ROM writes are on
        LDA     $F900           ; the same under the monitor's half page
        STA     $F900
        LDA     #$42
        STA     PATCH+1
PATCH   LDA     #$00
        STA     $2104
        LDA     #$2F
        STA     $FFF0           ; page 0: bank 2 page F
        LDA     #$AA
        STA     $0100           ; plain RAM of bank 2
        LDA     #5
        STA     $0380           ; the CRTC index, whatever the bank
        CLR     $0381           ; R5
        LDA     #12             ; the screen start moves with every few instructions, so a
        STA     $F380           ; row drawn one instruction early or late shows
        CLR     $F381
        LDA     #13
        STA     $F380
        LDX     #3000
JITTER  STB     $F381
        INCB
        LEAX    -1,X
        BNE     JITTER
        CLR     $FFF0
        LDA     #$02
        STA     $FFF2
        LDA     #$03
        STA     $FFF3
        LDA     #$09
        STA     $FFF9
        LDA     #$0A
        STA     $FFFA
        RTS

; Reads ROM bytes and writes them back where they show: to bank 15 RAM, or, while the
; debugger's ROM writes are on, to the ROM itself, which keeps its bytes.
        ORG     $1200
        LDX     #$5000
WINDOW  LDA     ,X
        STA     ,X+
        CMPX    #$5100
        BNE     WINDOW
        LDX     #$F900
MONITOR LDA     ,X
        STA     ,X+
        CMPX    #$FA00
        BNE     MONITOR
        RTS

; Counts in page 12, whose page switch the test changes between slices.
        ORG     $1300
        LDX     #3000
COUNT   INC     $C010
        LDA     $C010
        STA     $C011
        LEAX    -1,X
        BNE     COUNT
        RTS
)";

TEST_F(RunLoopAgreement, ProgramWritingPageSwitchesAndVideoRam) {
    const Assembled program = assembleSource(PAGING_PROGRAM);
    ASSERT_TRUE(program.ok) << (program.errors.empty() ? "" : program.errors[0]);
    expectAgreement([&](Session& s) {
        startWithProgram(s, program);
        s.type("G 1000\r", 300000);
        s.type("G 1000\r", 300000);
        s.betweenSlices = [](int) { machine.romWriteEnable = 1; };
        s.type("G 1200\r", 100000);
        s.betweenSlices = [](int) { machine.romWriteEnable = 0; };
        s.type("G 1200\r", 100000);
        // Page 12 in bank 0 or bank 3 by turns, set behind the bus's back as a debugger or
        // a loaded state would.
        s.betweenSlices = [](int i) {
            machine.bankedRam[15][PAGE_SWITCH_BASE + 12] = i % 2 ? 0x3C : 0x0C;
        };
        s.type("G 1300\r", 100000);
    });
    // The program really ran: the fill, the other bank, its reads back through the new
    // mappings, the devices and its patched load.
    EXPECT_EQ(machine.bankedRam[3][0x5000 + 0x123], 0x23);
    EXPECT_EQ(machine.bankedRam[1][0xE000 + 1], uint8_t('Z' + 1));
    EXPECT_EQ(machine.bankedRam[3][0x6100], uint8_t('Z' + 0x10));
    EXPECT_EQ(machine.bankedRam[3][0x6101], machine.romImage[0]);
    EXPECT_EQ(machine.bankedRam[3][0x6103], 2); // no key waiting
    EXPECT_EQ(machine.bankedRam[3][0x6104], 0x42);
    EXPECT_EQ(machine.bankedRam[3][0x6105], 0x01);
    EXPECT_EQ(machine.bankedRam[15][0x5000 + 0x80], machine.romImage[0x1000 + 0x80]);
    EXPECT_EQ(machine.bankedRam[15][0xF900 + 0x80], machine.romImage[0x3900 + 0x80]);
    EXPECT_EQ(machine.bankedRam[2][0xF100], 0xAA);
    EXPECT_EQ(machine.crtcRegisters[5], 0);
    EXPECT_NE(machine.bankedRam[0][0xC010], 0);
    EXPECT_NE(machine.bankedRam[3][0xC010], 0);
}

// Runs a loop laid over the end of a page (instructions in its last bytes and across into
// the next, a run of prefixes), patches the loop's operands and the instruction just ahead,
// runs it again over the end of a page whose next page is in another bank, then maps its own
// page to a copy in another bank where one byte differs, and back.
const char* const CODE_WINDOW_PROGRAM = R"(
        ORG     $1000
START   LDX     #$20F0
        BSR     PLACE
        LDY     #100
        JSR     $20F0
        STA     $2200
        STX     $2201
        STB     $2203
        LDA     #$44
        STA     $20F0+P1-LOOP+1 ; an operand in the page
        LDA     #$66
        STA     $20F0+P2-LOOP+1 ; one in the page's last bytes
        LDY     #3
        JSR     $20F0
        STA     $2205
        STB     $2206
        LDA     #$12
        STA     NEXT            ; NOP over the next instruction, just before it runs
NEXT    INCA
        STA     $2207
        LDA     #$23
        STA     $FFF3           ; page 3: bank 2 page 3, so $2FFF and $3000 differ in bank
        LDX     #$2FF0
        BSR     PLACE
        LDY     #100
        JSR     $2FF0
        STA     $2208
        STX     $2209
        LDA     #$21
        STA     $FFF3           ; page 3: bank 2 page 1, to hold a copy of this page
        LDX     #$1000
        LDU     #$3000
COPY    LDA     ,X+
        STA     ,U+
        CMPX    #$1200
        BNE     COPY
        LDA     #$77
        STA     $3000+INBANK2-START+1
        LDA     #$21
        STA     $FFF1           ; this page: the copy, from the next instruction on
INBANK2 LDA     #$11
        STA     $220B
        LDA     #$01
        STA     $FFF1           ; and back
        LDA     #$03
        STA     $FFF3
        RTS

; Copies the loop to X.
PLACE   LDU     #LOOP
        LDB     #LOOPEND-LOOP
PLACE1  LDA     ,U+
        STA     ,X+
        DECB
        BNE     PLACE1
        RTS

; Laid at $xxF0: its instructions start at offsets $F0 to $FF and run on past the page.
LOOP    LDA     #1
P1      ADDA    #2
        LDB     #3
        ADDB    #4
        LDX     #$1234
        ADDA    #5              ; offset $FB, the last a window holds
P2      ADDB    #6              ; offset $FD
        LDX     #$5678          ; offset $FF: two bytes in the next page
        FCB     $10,$10,$8C,$AB,$CD ; CMPY #$ABCD behind two prefixes
        LEAY    -1,Y
        BNE     LOOP
        RTS
LOOPEND
)";

TEST_F(RunLoopAgreement, CodeWindowAcrossPageEndsSwitchesAndPatchedCode) {
    const Assembled program = assembleSource(CODE_WINDOW_PROGRAM);
    ASSERT_TRUE(program.ok) << (program.errors.empty() ? "" : program.errors[0]);
    expectAgreement([&](Session& s) {
        startWithProgram(s, program);
        s.type("G 1000\r", 300000);
        // Once more with the tape traps on, whose entry points bound the monitor's windows.
        machine.settings.tapeUnitConnected = 1;
        s.type("G 1000\r", 300000);
    });
    const uint8_t* ram = machine.bankedRam[0];
    EXPECT_EQ(ram[0x2200], 1 + 2 + 5);
    EXPECT_EQ(ram[0x2201] << 8 | ram[0x2202], 0x5678);
    EXPECT_EQ(ram[0x2203], 3 + 4 + 6);
    EXPECT_EQ(ram[0x2205], 1 + 0x44 + 5);
    EXPECT_EQ(ram[0x2206], 3 + 4 + 0x66);
    EXPECT_EQ(ram[0x2207], 0x12); // INCA became NOP
    EXPECT_EQ(ram[0x2208], 1 + 2 + 5);
    EXPECT_EQ(ram[0x2209] << 8 | ram[0x220A], 0x5678);
    EXPECT_EQ(ram[0x220B], 0x77); // read from the copy
}

TEST_F(RunLoopAgreement, RandomMachines) {
    // Random registers, page switches, CRTC registers and pieces of memory in every bank: the
    // processor runs wild through banks, devices, video RAM and the page switches themselves.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        expectAgreement([seed](Session& s) {
            std::mt19937 random(seed);
            const auto byte = [&] { return uint8_t(random()); };
            machine.settings.stopOnInvalidOpcode = seed % 3 == 0;
            machine.settings.tapeUnitConnected = seed % 2;
            s.coldStartMachine();
            CpuState& c = machine.cpu;
            c.A = byte(), c.B = byte(), c.DP = byte(), c.CC = byte();
            c.X = uint16_t(random()), c.Y = uint16_t(random()), c.U = uint16_t(random());
            c.S = uint16_t(random()), c.PC = uint16_t(random());
            for (int page = 0; page < 16; ++page)
                machine.bankedRam[15][PAGE_SWITCH_BASE + page] = byte();
            for (int r = 0; r < 18; ++r)
                machine.crtcRegisters[r] = byte();
            for (int piece = 0; piece < 64; ++piece) {
                const int bank = int(random() % 16);
                const uint16_t at = uint16_t(random());
                for (int i = 0; i < 256; ++i)
                    machine.bankedRam[bank][uint16_t(at + i)] = byte();
            }
            s.runFor(60000);
        });
    }
}

} // namespace
