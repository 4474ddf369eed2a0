// Writes a small starting corpus for every fuzz target, each input made by the project's
// own code (the settings writer, the assembler, the program-file writers, the built-in
// monitor and font), in the layout its target reads.
// Usage: make_seeds OUT_DIR SOURCE_DIR   (OUT_DIR/<target>/<seed>)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "asm/output_image.h"
#include "formats/program_files.h"
#include "fuzz_support.h"
#include "machine/builtin_font.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "rom/builtin_monitor.h"
#include "settings/config_file.h"
#include "support/file_bytes.h"
#include "support/k7_block.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {
std::string outDir;

void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(outDir + "/" + target);
    writeBytes(outDir + "/" + target + "/" + name, bytes.data(), bytes.size());
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes word(uint16_t v) {
    return {uint8_t(v >> 8), uint8_t(v)};
}

// Assembles a snippet; the program it makes, lowest address first.
ProgramFile assemble(const std::string& source) {
    Assembler assembler;
    if (!assembler.assembleText("seed.asm", source)) {
        std::fprintf(stderr, "make_seeds: a seed program does not assemble\n");
        std::exit(1);
    }
    return assembledProgram(assembler.listing(), -1);
}

Bytes codeOf(const ProgramFile& program) {
    Bytes code;
    for (const ProgramSegment& segment : program.segments)
        code.insert(code.end(), segment.bytes.begin(), segment.bytes.end());
    return code;
}

// Runs over most addressing modes, the stacks, a software interrupt and a wait.
const char* const busyProgram = R"( ORG $1000
 LDS #$3F00
 LDU #$3E00
 LDX #$2000
 LDY #$2100
LOOP LDA ,X+
 ADDA #3
 STA -1,X
 LDB [,Y]
 MUL
 PSHS A,B,X,Y
 PULU CC,DP
 PULS A,B,X,Y
 LEAY 2,Y
 EXG X,Y
 TFR Y,X
 DAA
 CMPX #$2100
 BNE LOOP
 LBSR SUB
 SWI
 SWI2
 SWI3
 CWAI #$EF
 SYNC
 BRA *
SUB LDD #$1234
 SUBD 4,S
 RTS
)";

// A tape with a binary file and a text file after it, as the monitor writes them.
Bytes twoFileTape() {
    const ProgramFile program = assemble(" ORG $1000\n LDA #$41\n JSR [$F802]\n RTS\n");
    Bytes tape = writeK7Binary(program, "PROG");
    Bytes header = bytesOf("NOTES   BAS");
    header.insert(header.end(), {0x00, 0xFF, 0xFF});
    return tape + k7Block(0x00, header) + k7Block(0x01, bytesOf("10 PRINT \"HI\"\r20 END\r")) +
           k7Block(0xFF, {});
}

void configSeeds(const std::string& scratch) {
    resetMachine();
    machine.programDir = scratch;
    loadSettings();
    writeConfigFile();
    seed("config_file", "defaults", readFile(scratch + "qorva.ini"));
    Settings& s = machine.settings;
    s.language = 1;
    s.cpuFrequencyKHz = 4000;
    s.tapeUnitConnected = 1;
    s.diskDriveConnected[1] = 1;
    s.tapeWriteProtect = 1;
    s.windowWidthPercent = 150;
    s.soundVolume = 3;
    s.breakAddress = 0xF800;
    s.tapeImageDir = scratch;
    s.tapeImageName = "prog.k7";
    s.romImageDir = "/opt/roms/";
    s.romImageName = "g3.rom";
    writeConfigFile();
    seed("config_file", "named", readFile(scratch + "qorva.ini"));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds OUT_DIR SOURCE_DIR\n");
        return 2;
    }
    outDir = argv[1];
    const std::string sourceDir = argv[2];
    configSeeds(scratchDir());

    const Bytes tape = twoFileTape();
    const Bytes text = bytesOf("10 PRINT \"HELLO\"\r\n20 GOTO 10\r\n");
    // tape: mode (bit 0 text, bit 1 protected), reads / 4, writes / 4, then the file.
    seed("tape", "k7", Bytes{0x00, 0x40, 0x10} + tape);
    seed("tape", "k7-protected", Bytes{0x02, 0x08, 0x08} + tape);
    seed("tape", "text", Bytes{0x01, 0x20, 0x04} + text);
    seed("tape", "empty", Bytes{0x00, 0x01, 0x01});

    // monitor_tape: mode (bits 0-2 the command, bit 4 writable, bit 5 text), then the file.
    for (int command = 0; command < 8; ++command)
        seed("monitor_tape", "k7-" + std::to_string(command),
             Bytes{uint8_t(command | (command == 7 ? 0x10 : 0))} + tape);
    seed("monitor_tape", "text-type", Bytes{0x22} + text);
    seed("monitor_tape", "cut-short", Bytes{0x01} + Bytes(tape.begin(), tape.begin() + 40));

    // rom_font: a size byte, then the ROM and the font; bit 7 gives the ROM its 16 KB and
    // 16 bytes more.
    const Bytes rom(builtinMonitor, builtinMonitor + 16384);
    const Bytes font(builtinFont, builtinFont + 4096);
    seed("rom_font", "builtin", Bytes{0x80} + rom + Bytes(16, 0xFF) + font);
    seed("rom_font", "short",
         Bytes{0x03} + Bytes(rom.end() - 3300, rom.end()) +
             Bytes(font.begin(), font.begin() + 700));

    // disassembler: a 32-bit address, then the bytes there.
    const Bytes monitorCode(rom.begin() + 0x3800, rom.begin() + 0x3800 + 96);
    const Bytes busy = codeOf(assemble(busyProgram));
    seed("disassembler", "monitor", Bytes{0, 0, 0xF8, 0} + monitorCode);
    seed("disassembler", "busy", Bytes{0, 0, 0x10, 0} + busy);
    seed("disassembler", "top-of-int", Bytes{0x7F, 0xFF, 0xFF, 0xFC} + Bytes{0x10, 0x8E, 0x12});
    seed("disassembler", "negative", Bytes{0xFF, 0xFF, 0xFF, 0xF0} + Bytes{0x11, 0x3F, 0xA6, 0x9F});

    // cpu: A B DP CC, X Y U S PC, the step of the interrupt and its lines, 16 vector bytes,
    // then the program at PC.
    Bytes vectors;
    for (int v = 0; v < 8; ++v)
        vectors = vectors + word(uint16_t(0x1000 + v * 2));
    const Bytes registers = Bytes{1, 2, 0, 0x50} + word(0x2000) + word(0x2100) + word(0x3E00) +
                            word(0x3F00) + word(0x1000);
    seed("cpu", "busy", registers + Bytes{40, 7} + vectors + busy);
    seed("cpu", "monitor",
         Bytes{0, 0, 0, 0x50} + word(0) + word(0) + word(0) + word(0) + word(0xF800) + Bytes{0, 0} +
             Bytes(rom.end() - 16, rom.end()) + monitorCode);

    // machine: stop-on-invalid, the registers, 16 page switches, 18 CRTC registers, the ACIA
    // byte, a key, then pieces of bank, address and up to 253 bytes.
    const Bytes machineHead =
        Bytes{0} + registers + Bytes(16, 0) +
        Bytes{63, 40, 50, 0x35, 31, 0, 25, 27, 0, 15, 0x4D, 15, 0, 0, 0, 0, 0, 0} + Bytes{0, 'D'};
    seed("machine", "busy", machineHead + Bytes{0} + word(0x1000) + busy);
    seed("machine", "monitor",
         Bytes{1} + Bytes{0, 0, 0, 0x50} + word(0) + word(0) + word(0) + word(0) + word(0xF800) +
             Bytes(16 + 18, 0) + Bytes{0, '\r'});

    // assembler: the main source, then files it may INCLUDE as 1.asm, 2.asm..., each after
    // a zero byte.
    seed("assembler", "busy", bytesOf(busyProgram));
    seed("assembler", "includes",
         bytesOf(" ORG $2000\n INCLUDE \"1.asm\"\nSTART LDX #TABLE\n JSR PUT\n"
                 " IFDEF DEBUG\n SWI\n ELSE\n RTS\n ENDC\nTABLE FCC \"HI\"\n FCB 0,CR\n"
                 " FDB START,TABLE+2\n RMB 4\n FILL $FF,3\n ALIGN 8\n END START") +
             Bytes{0} + bytesOf("CR EQU $0D\nPUT MACRO\n LDA ,X+\n ENDM\nPUT JMP [$F802]\n"));
    seed("assembler", "expressions",
         bytesOf("A EQU $FFFF\nB SET A*2/3-(1<<4)\n FDB A&$F0F0|B^1,~A,-B\n"
                 " FCB 'A,\"B\n LDA <$10\n LDA >$10\n LDD [$1234]\n LEAX -16,PCR\n"));
    // The other dialects, chosen by the source itself.
    seed("assembler", "lwasm",
         bytesOf(" PRAGMA compat=lwasm,cescapes\n lda zp\nzp equ $80\na@ leax t,pcr\n\n"
                 "a@ fcc /a\\n/\n if 1\n fcb 1b,&64,0FFh\n endc\nm macro\n fdb \\0,{1}\n endm\n"
                 " m 5\n lda 0,x\nt fcn !x!\n"));
    seed("assembler", "asm6809",
         bytesOf("*PRAGMA compat=asm6809\n ldb #5 * 2 twice\n fcb / H I /,\"a\\n\"\n"
                 "1 nop\n bra 1B\n if NOSYM=1\n elsif 1\n fdb 1.5*2,0?5:6\n endif\n"
                 " code\n fcb 1\n data\n fcb 2\n ldx [ $1234 ]\n"));
    // The monitor's own source, its first 4 KB or so at a line's end: long inputs slow every
    // run, and the rest is more of the same.
    Bytes monitorSource = readFile(sourceDir + "/rom/monitor.asm");
    if (monitorSource.size() > 4096) {
        size_t end = 4096;
        while (end > 0 && monitorSource[end - 1] != '\n')
            --end;
        monitorSource.resize(end);
    }
    if (!monitorSource.empty()) seed("assembler", "monitor", monitorSource);

    // options: the arguments, each after a zero byte (the runner's and the assembler's).
    auto arguments = [](std::vector<std::string> words) {
        Bytes out;
        for (size_t i = 0; i < words.size(); ++i) {
            if (i) out.push_back(0);
            out = out + bytesOf(words[i]);
        }
        return out;
    };
    seed("options", "runner",
         arguments({"--tape", "t.k7", "--tape-writable", "--type", "L\\r", "--ms", "500.5",
                    "--settle", "20", "--freq", "4000", "--lang", "en", "--screen"}));
    seed("options", "runner-loads",
         arguments({"--load", "p.bin@1A00", "--load", "p.s19", "--rom", "g3.rom", "--font",
                    "g3.fnt", "--cycles", "100000", "--screenshot", "s.png", "--stop-on-invalid"}));
    seed("options", "window",
         arguments({"--tape", "t.k7", "--rom", "g3.rom", "--load", "p.s19", "--lang", "fr",
                    "--fullscreen", "-platform", "offscreen", "extra.k7"}));
    seed("options", "assembler",
         arguments({"-o", "out.k7", "-f", "k7", "--name", "PROG", "--start", "$1000", "-l",
                    "out.lst", "-s", "out.sym", "--range", "$1000-$10FF", "--fill", "0", "a.asm"}));

    // program_files: the format (0 raw, 1 S-records, 2 Intel HEX, 3 K7), then the file.
    const ProgramFile program = assemble(std::string(busyProgram) + " ORG $8000\n FCB 1,2,3\n");
    ProgramFile started = program;
    started.start = 0x1000;
    seed("program_files", "srec", Bytes{1} + bytesOf(writeSRecords(started, "busy")));
    seed("program_files", "ihex", Bytes{2} + bytesOf(writeIntelHex(started)));
    seed("program_files", "k7", Bytes{3} + writeK7Binary(started, "busy"));
    seed("program_files", "raw", Bytes{0} + busy);

    // recent_media: the list as the program writes it, and one with lines it skips.
    seed("recent_media", "list",
         bytesOf("4 /home/u/tapes/game.k7\n0 /home/u/disks/boot.dsk\n"
                 "3 /media/usb/with blank.img\n"));
    seed("recent_media", "skipped",
         bytesOf("5 /r/mon.rom\n4 t/relative.k7\n4 /t/../x.k7\n4 /t/a.k7\n4 /t/a.k7\nx\n"));

    // options_file: qorva-options.ini as the toolkit writes it.
    seed("options_file", "crisp", bytesOf("[display]\ncrispPicture=true\n"));
    seed("options_file", "more",
         bytesOf("[General]\nx=1\n\n[display]\ncrispPicture=false\n"
                 "; comment\n[other]\nkey=\"quoted, value\"\n"));

    // save_state: a mode (bit 7 a whole payload follows; otherwise patches to a real one,
    // bits 2-4 bytes cut from its end or added), then patches of three bytes: the end and
    // distance from it, and the new byte.
    seed("save_state", "as-saved", Bytes{0x0C});
    seed("save_state", "cut", Bytes{0x04});
    seed("save_state", "padded", Bytes{0x14});
    seed("save_state", "registers", Bytes{0x0C, 0x00, 0x00, 0x12, 0x00, 0x1C, 0x05});
    seed("save_state", "tape-fields", Bytes{0x0C, 0x80, 0x20, 0x7F, 0x80, 0x08, 0x00});
    Bytes head = bytesOf("QORVASTA") + Bytes{1, 0, 0, 0, 52, 0, 0, 0};
    seed("save_state", "header-only", Bytes{0x80} + head);

    // gdb_packets: what a client sends, framed as it frames it.
    const auto framed = [](const std::string& body) {
        unsigned sum = 0;
        for (const char c : body)
            sum += static_cast<unsigned char>(c);
        char check[4];
        std::snprintf(check, sizeof check, "%02x", sum & 0xFF);
        return "$" + body + "#" + check;
    };
    seed("gdb_packets", "start",
         bytesOf("+" + framed("qSupported:multiprocess+;swbreak+") + "+" + framed("?") + "+" +
                 framed("qXfer:features:read:target.xml:0,fff") + "+" + framed("g")));
    seed("gdb_packets", "memory",
         bytesOf(framed("m1000,10") + framed("M2000,2:abcd") + framed("X3000,1:a") + framed("p8") +
                 framed("P4=1234")));
    seed("gdb_packets", "breaks",
         bytesOf(framed("Z0,1234,1") + framed("Z2,2000,8") + framed("z0,1234,1") + framed("c") +
                 "\x03" + framed("s")));
    seed("gdb_packets", "noack",
         bytesOf(framed("QStartNoAckMode") + "+" + framed("qRcmd,6379636c6573") + framed("D")));

    // debug_texts: a choice byte, a symbol file, a NUL, then the text read over its names.
    const std::string symbols = "COUNT $2000\nbuf EQU $2100\nloop\tequ\t4096\n";
    const auto debugText = [&symbols](uint8_t choice, const std::string& text) {
        return Bytes{choice} + bytesOf(symbols) + Bytes{0} + bytesOf(text);
    };
    seed("debug_texts", "address", debugText(0, "COUNT+$10"));
    seed("debug_texts", "condition", debugText(1, "A=$0D && X>=$2000 || [COUNT].W>3 && CC.Z"));
    seed("debug_texts", "log", debugText(2, "count={[COUNT]:d} X={X} {{braces}}"));
    seed("debug_texts", "breakpoint", debugText(3, "rw\tbuf\tbuf+$10\ton\t2\tlog\tA=1\tx={X}"));

    seed("save_state", "payload-only", Bytes{0x80, 0x12, 0x34, 0, 0, 0, 0, 0x50});
    return 0;
}
