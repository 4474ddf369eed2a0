// The qorva-asm program itself: exit status, messages on stderr and the files it leaves.
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "asm_support.h"
#include "formats/program_files.h"

namespace {

// How one run ended: `status` is the exit status, or -1 when the shell did not exit normally, and
// `errors` is all that the program wrote on stderr.
struct Outcome {
    int status;
    std::string errors;
};

// Runs the program in the folder, after `prefix` (shell commands such as a ulimit).
Outcome runProgram(const TempDir& dir, const std::string& arguments,
                   const std::string& prefix = "") {
    // The cd makes every name relative to the test's folder, so messages can be compared whole,
    // without a temporary path in them. `prefix` runs in the same shell, so a limit it sets is
    // inherited by the program. stderr.txt lands in the folder as well and counts wherever a test
    // counts files.
    std::string command = std::string("cd '") + dir.path + "' && " + prefix + " '" +
                          QORVA_ASM_PROGRAM "' " + arguments + " 2>stderr.txt >/dev/null";
    int raw = std::system(command.c_str());
    std::ifstream in(dir.file("stderr.txt"));
    std::stringstream text;
    text << in.rdbuf();
    // std::system gives a wait status, not an exit status, so it has to be unpacked first.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// Reads in binary so that bytes compare exactly. A missing file gives an empty string, the same as
// an empty file; tests that care about the difference ask std::filesystem::exists.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two ranges are written one after the other with no gap between them: $4000-$77FF gives 0x3800
// bytes and $F800-$FFFF gives 0x800, together 16384. File offset 0x3800 is therefore address
// $F800, where the NOP (12) stands, and offset 0x3FFE is $FFFE, which holds the address of
// `reset`, high byte first.
TEST(AsmProgram, BuildsTheMonitorLayout) {
    TempDir dir;
    dir.write("mon.asm", " ORG $4000\n FCB 1\n ORG $F800\nreset NOP\n ORG $FFFE\n FDB reset\n");
    Outcome run = runProgram(dir, "mon.asm -o mon.rom --range 0x4000-0x77FF --range 0xF800-0xFFFF "
                                  "--fill 0xFF -s mon.sym -l mon.lst");
    EXPECT_EQ(run.status, 0) << run.errors;
    std::string rom = contents(dir.file("mon.rom"));
    ASSERT_EQ(rom.size(), 16384u);
    EXPECT_EQ(rom[0], 1);
    EXPECT_EQ(rom[1], '\xFF');
    EXPECT_EQ(rom[0x3800], '\x12');
    // The length is given because the expected bytes end in a zero, which would otherwise end the
    // string.
    EXPECT_EQ(rom.substr(0x3FFE), std::string("\xF8\x00", 2));
    EXPECT_EQ(contents(dir.file("mon.sym")), "reset $F800\n");
    EXPECT_NE(contents(dir.file("mon.lst")).find("F800 12"), std::string::npos);
}

TEST(AsmProgram, AnErrorLeavesTheOldOutputAloneAndListsWhere) {
    TempDir dir;
    dir.write("bad.asm", " NOP\n LDA #$100\n TFR A,X\n FCB nowhere\n");
    dir.write("out.bin", "old");
    Outcome run = runProgram(dir, "bad.asm -o out.bin -l out.lst -s out.sym");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "bad.asm:2: error: value $100 does not fit in 8 bits\n"
                          "bad.asm:3: warning: TFR A,X mixes an 8-bit and a 16-bit register\n"
                          "bad.asm:4: error: undefined symbol 'nowhere'\n"
                          "qorva-asm: 2 errors, 1 warning\n");
    EXPECT_EQ(contents(dir.file("out.bin")), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.sym")));
    // The listing is written all the same, each message under its line.
    EXPECT_EQ(contents(dir.file("out.lst")),
              "0000 12                NOP\n"
              "0001 8600              LDA #$100\n"
              "*** bad.asm:2: error: value $100 does not fit in 8 bits\n"
              "0003 1F81              TFR A,X\n"
              "*** bad.asm:3: warning: TFR A,X mixes an 8-bit and a 16-bit register\n"
              "0005 00                FCB nowhere\n"
              "*** bad.asm:4: error: undefined symbol 'nowhere'\n"
              "2 errors, 1 warning\n");
    // Nothing else is left in the folder: no temporary files.
    int files = 0;
    // The loop variable only drives the count, hence maybe_unused.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path))
        ++files;
    EXPECT_EQ(files, 4); // bad.asm, out.bin, out.lst, stderr.txt
}

// Also shows that a range may be written with `$`. The single quotes keep the shell from expanding
// $2000 as its parameter 2 followed by 000.
TEST(AsmProgram, OutsideTheRangesIsAnAssemblyError) {
    TempDir dir;
    dir.write("a.asm", " ORG $1000\n NOP\n");
    Outcome run = runProgram(dir, "a.asm -o a.bin --range '$2000-$2FFF'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "a.asm:2: error: code at $1000 is outside every output range\n"
                          "qorva-asm: 1 error\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.bin")));
}

// Status 2 means that the command line itself is wrong, status 1 that a well-formed request
// failed. The list covers a reversed range, a fill above one byte, a start above 16 bits, a second
// source, and options that lack their value. The other group is two outputs with one name: paths
// are compared after `./` and `sub/..` are resolved, and the default output name counts too, so
// `a.asm -l a.bin` is refused without any -o.
TEST(AsmProgram, UsageErrorsExitWith2) {
    TempDir dir;
    dir.write("a.asm", " NOP\n");
    for (const char* arguments :
         {"-o a.bin", "a.asm -o a.bin --range 5-2", "a.asm -o a.bin --fill 256",
          "a.asm -o a.bin --bogus", "a.asm b.asm -o a.bin", "a.asm -o", "a.asm -o a.bin -l a.bin",
          "a.asm -o a.bin -s ./a.bin", "a.asm -o a.bin -l a.lst -s sub/../a.lst", "a.asm -f elf",
          "a.asm -f k7 --name toolongname", "a.asm --start 0x10000", "a.asm -l a.bin",
          "a.asm -f k7 -l a.k7"}) {
        Outcome run = runProgram(dir, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the prefix.
        EXPECT_EQ(run.errors.rfind("qorva-asm: error: ", 0), 0u) << arguments;
    }
    // Checked once after the loop: not one of the refused command lines may have created the
    // output.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.bin")));
    EXPECT_EQ(runProgram(dir, "--help").status, 0);
    EXPECT_EQ(runProgram(dir, "--version").status, 0);
    // The command line is correct here and only the file is absent, hence status 1 and no usage
    // message.
    Outcome missing = runProgram(dir, "none.asm -o a.bin");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, "none.asm: error: cannot read the source file\n");
}

TEST(AsmProgram, AFailedWriteNamesTheFileAndTheSystemError) {
    TempDir dir;
    dir.write("a.asm", " NOP\n");
    // The folder `missing` is not created for the output. The end of the message is the system's
    // own text for the failure.
    Outcome run = runProgram(dir, "a.asm -o missing/a.bin");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "qorva-asm: error: cannot write missing/a.bin: No such file or directory\n");

    // A listing the user made read-only is left as it is (the superuser may write anything).
    if (::geteuid() == 0) return;
    dir.write("a.lst", "old");
    std::filesystem::permissions(dir.file("a.lst"), std::filesystem::perms::owner_read);
    run = runProgram(dir, "a.asm -o a.bin -l a.lst");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "qorva-asm: error: cannot write a.lst: Permission denied\n");
    EXPECT_EQ(contents(dir.file("a.lst")), "old");
    // a.bin could have been written, but the listing could not: one output that fails keeps the
    // other from appearing.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.bin")));
}

// An ordinary output may be replaced through a temporary file and a rename, but a device, a pipe
// or a link must not be swapped for a plain file that way. Each kind is checked for the bytes it
// received or for still being what it was.
TEST(AsmProgram, OutputsThatAreNotPlainFilesAreWrittenInPlace) {
    TempDir dir;
    dir.write("a.asm", " FCB 1,2,3\n");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/a.bin", "old");
    std::filesystem::create_symlink("real/a.bin", dir.file("link.bin"));

    // /dev/null stays the device, even for the superuser who could rename over it.
    for (const char* arguments :
         {"a.asm -o /dev/null", "a.asm -o a.bin -l /dev/null", "a.asm -o a.bin -s /dev/null"})
        EXPECT_EQ(runProgram(dir, arguments).status, 0) << arguments;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    // Standard output.
    const std::string command =
        "cd '" + dir.path + "' && '" QORVA_ASM_PROGRAM "' a.asm -o - >stdout.bin";
    // Not run through runProgram, which sends standard output to /dev/null.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(contents(dir.file("stdout.bin")), "\x01\x02\x03");
    // A FIFO that someone reads gets the bytes, and stays a FIFO.
    const int reader = ::open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    // The reading end has to be open before the program starts, since the program refuses a pipe
    // without a reader. O_NONBLOCK lets this open return at once although nobody writes yet. The
    // three bytes then wait in the pipe until the read below.
    ASSERT_GE(reader, 0);
    EXPECT_EQ(runProgram(dir, "a.asm -o pipe").status, 0);
    // Zeroed and longer than the three bytes expected, so the text ends after them when it is made
    // into a string.
    char got[8] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 3);
    ::close(reader);
    EXPECT_EQ(std::string(got), "\x01\x02\x03");
    EXPECT_EQ(std::filesystem::status(dir.file("pipe")).type(), std::filesystem::file_type::fifo);
    // Nobody reading: an error at once, not a wait.
    Outcome unread = runProgram(dir, "a.asm -o pipe");
    // The reader was closed above, so the pipe has no reader left. A blocking open would hang the
    // test here.
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.errors, "qorva-asm: error: cannot write pipe: No such device or address\n");
    // A link is followed: the file it names is replaced, the link stays.
    EXPECT_EQ(runProgram(dir, "a.asm -o link.bin").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.bin")));
    EXPECT_EQ(contents(dir.file("real/a.bin")), "\x01\x02\x03");
}

// The file size limit is one block, 512 or 1024 bytes depending on the shell, and the output needs
// 4000. Going over the limit raises SIGXFSZ, which kills a process by default; the program has to
// survive it and report the failed write instead.
TEST(AsmProgram, AFullDiskIsAnErrorAndKeepsTheOldOutput) {
    TempDir dir;
    dir.write("a.asm", " ORG 0\n FILL 0,4000\n");
    dir.write("a.bin", "old");
    Outcome run = runProgram(dir, "a.asm -o a.bin", "ulimit -f 1;");
    EXPECT_EQ(run.status, 1) << "not killed by the signal";
    EXPECT_EQ(run.errors, "qorva-asm: error: cannot write a.bin: File too large\n");
    EXPECT_EQ(contents(dir.file("a.bin")), "old");
    // The three are a.asm, a.bin and stderr.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 3); // no temporary
}

// Only the last extension is replaced, so game.v1.asm keeps its `.v1`, and a source without an
// extension gets one added. The output goes to the source's folder src, not to the working
// directory.
TEST(AsmProgram, WithoutOutputNameTheOutputGoesBesideTheSource) {
    TempDir dir;
    dir.write("src/game.v1.asm", " ORG $1000\n NOP\n");
    dir.write("src/plain", " NOP\n");
    const struct {
        const char* arguments;
        const char* output;
    } cases[] = {{"src/game.v1.asm", "src/game.v1.bin"},
                 {"src/game.v1.asm -f s19", "src/game.v1.s19"},
                 {"src/game.v1.asm -f hex", "src/game.v1.hex"},
                 {"src/game.v1.asm -f k7", "src/game.v1.k7"},
                 {"src/plain", "src/plain.bin"}};
    for (const auto& c : cases) {
        Outcome run = runProgram(dir, c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.errors;
        EXPECT_TRUE(std::filesystem::exists(dir.file(c.output))) << c.arguments;
    }
    EXPECT_EQ(contents(dir.file("src/game.v1.bin")), "\x12");
}

// Writes each record format, then reads it back with the reader from formats/program_files.h. The
// gap between $2003 and $3000 must stay a gap, which gives two segments, and the 40 fill bytes
// must come back as a single segment however the format cuts them into records.
TEST(AsmProgram, RecordOutputsReadBackToTheAssembledBytes) {
    TempDir dir;
    dir.write("p.asm", " ORG $2000\nentry LDA #1\n RTS\n ORG $3000\n FILL $77,40\n END entry\n");
    const std::vector<uint8_t> code = {0x86, 0x01, 0x39};
    const std::vector<uint8_t> fill(40, 0x77);
    for (const char* format : {"s19", "hex", "k7"}) {
        Outcome run = runProgram(dir, std::string("p.asm -f ") + format + " -o p." + format);
        ASSERT_EQ(run.status, 0) << format << ": " << run.errors;
        std::string text = contents(dir.file(std::string("p.") + format));
        ProgramFile program;
        std::string error;
        // The format is chosen from the file name's extension, so the names p.s19, p.hex and p.k7
        // matter.
        ASSERT_TRUE(readProgram(programFormatOf(std::string("p.") + format),
                                {text.begin(), text.end()}, program, error))
            << format << ": " << error;
        ASSERT_EQ(program.segments.size(), 2u) << format;
        EXPECT_EQ(program.segments[0].address, 0x2000) << format;
        EXPECT_EQ(program.segments[0].bytes, code) << format;
        EXPECT_EQ(program.segments[1].address, 0x3000) << format;
        EXPECT_EQ(program.segments[1].bytes, fill) << format;
        // Intel HEX carries no start address here.
        if (std::string(format) != "hex") {
            EXPECT_EQ(program.start, 0x2000) << format;
        }
    }
    // --start and --name win over END and the file's name.
    ASSERT_EQ(runProgram(dir, "p.asm -f k7 -o p.k7 --start 0x3000 --name demo").status, 0);
    std::string tape = contents(dir.file("p.k7"));
    // The slice below covers offsets 19 to 32, so the tape must hold at least 33 bytes.
    ASSERT_GT(tape.size(), 33u);
    // The name is turned to upper case and padded with blanks to eight characters, then comes BIN.
    // The last two bytes are the start address $3000, high byte first.
    EXPECT_EQ(tape.substr(19, 14), std::string("DEMO    BIN\x02\x30\x00", 14));
}

// The source puts bytes at $1000, $1003 and $1010, with two reserved bytes and a gap of twelve
// between them. A full image is 4 + 12 + 1 = 17 bytes; with the gaps left out it is 3. The mode
// sets only the default: --fill replaces the zeros of asm6809, and --range brings the gaps back
// under lwasm.
TEST(AsmProgram, EachCompatModeWritesItsAssemblersRawBinary) {
    TempDir dir;
    dir.write("p.asm", " org $1000\n fcb 1\n rmb 2\n fcb 2\n org $1010\n fcb 3\n");
    const struct {
        const char* arguments;
        // A std::string and not a char pointer, because some of the expected images contain zero
        // bytes.
        std::string bytes;
    } cases[] = {
        // The gaps filled with $FF, with zeros as asm6809 -B does, or left out as lwasm -f raw.
        {"p.asm -o p.bin", std::string("\x01\xFF\xFF\x02", 4) + std::string(12, '\xFF') + "\x03"},
        {"p.asm -o p.bin --compat asm6809",
         std::string("\x01\0\0\x02", 4) + std::string(12, '\0') + "\x03"},
        {"p.asm -o p.bin --compat lwasm", "\x01\x02\x03"},
        {"p.asm -o p.bin --compat asm6809 --fill 0xEE",
         std::string("\x01\xEE\xEE\x02", 4) + std::string(12, '\xEE') + "\x03"},
        // Ranges given are the image whatever the mode.
        {"p.asm -o p.bin --compat lwasm --range 0x1000-0x1010",
         std::string("\x01\xFF\xFF\x02", 4) + std::string(12, '\xFF') + "\x03"},
    };
    for (const auto& c : cases) {
        Outcome run = runProgram(dir, c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.errors;
        EXPECT_EQ(contents(dir.file("p.bin")), c.bytes) << c.arguments;
    }
}

TEST(AsmProgram, CompatOptionsAndTheirMistakes) {
    TempDir dir;
    // `zp` is used before it is defined, so the size of the LDA depends on the forward reference
    // rule, and FAST exists only through -D.
    dir.write("a.asm", " lda zp\nzp equ $80\n IF FAST\n fcb 1\n ENDIF\n");
    Outcome run = runProgram(dir, "a.asm -o a.bin --compat lwasm --pragma noforwardrefmax -D FAST");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(contents(dir.file("a.bin")), "\x96\x80\x01");
    run = runProgram(dir, "a.asm -o a.bin --setdp -1 --no-compat-warnings -D FAST=0");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // With --setdp -1 there is no direct page, so LDA takes the extended form B6 00 80. FAST=0
    // drops the FCB.
    EXPECT_EQ(contents(dir.file("a.bin")), std::string("\xB6\x00\x80", 3));
    // The comparison with the other assemblers, on stderr.
    run = runProgram(dir, "a.asm -o a.bin -D FAST=0");
    EXPECT_EQ(run.errors,
              "a.asm:1: warning: 'lda zp': 96 80 here (qorva); lwasm gives B6 00 80 (a forward "
              "reference takes the largest form); asm6809 gives B6 00 80 (no direct page is "
              "assumed without SETDP)\nqorva-asm: 1 warning\n");
    for (const char* arguments :
         {"a.asm --compat masm", "a.asm --pragma nosuch", "a.asm --setdp 256", "a.asm -D 1X",
          "a.asm -D X=zz", "a.asm --compat"}) {
        Outcome bad = runProgram(dir, arguments);
        EXPECT_EQ(bad.status, 2) << arguments;
        EXPECT_EQ(bad.errors.rfind("qorva-asm: error: ", 0), 0u) << arguments;
    }
}

// The two lib.asm files differ in their byte, so the output tells which one was read: 01 from the
// folder of the including source, 02 from the working directory.
TEST(AsmProgram, Asm6809IncludesFromTheWorkingDirectory) {
    TempDir dir;
    dir.write("src/main.asm", " include \"lib.asm\"\n");
    dir.write("src/lib.asm", " fcb 1\n");
    dir.write("lib.asm", " fcb 2\n");
    ASSERT_EQ(runProgram(dir, "src/main.asm -o a.bin").status, 0);
    EXPECT_EQ(contents(dir.file("a.bin")), "\x01");
    ASSERT_EQ(runProgram(dir, "src/main.asm -o a.bin --compat asm6809").status, 0);
    EXPECT_EQ(contents(dir.file("a.bin")), "\x02");
}

} // namespace
