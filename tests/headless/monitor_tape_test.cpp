// The built-in monitor's tape commands against the real tape unit and K7 files.
#include "monitor_fixture.h"

#include "machine/media.h"
#include "machine/memory_map.h"
#include "machine/tape.h"
#include "texts/text_ids.h"

namespace {

// 300 bytes: two data blocks, a full one of 252 and one of 48.
constexpr int SAVED = 300;

// Stepping by 7, an odd number, gives 256 different values before a repeat, so a lost or shifted
// byte shows. The second block starts with pattern(252), 1767 cut to $E7, unlike pattern(0), which
// is 3.
uint8_t pattern(int i) {
    return uint8_t(i * 7 + 3);
}

// Builds by hand the bytes that saving $1000-$112B must give: a header block, two data blocks and
// an empty end block, in that order.
std::vector<uint8_t> expectedProgTape() {
    std::vector<uint8_t> header = bytesOf("PROG    BIN");
    // After the eleven characters of the name come the kind, $02 for a binary, and the load
    // address $1000, high byte first.
    header.insert(header.end(), {0x02, 0x10, 0x00});
    // Each data block opens with the address of its own first byte: $1000, then $1000 + 252 =
    // $10FC. The payloads are therefore 254 and 50 bytes long.
    std::vector<uint8_t> first = {0x10, 0x00}, second = {0x10, 0xFC};
    for (int i = 0; i < SAVED; ++i)
        (i < 252 ? first : second).push_back(pattern(i));
    std::vector<uint8_t> tape = k7Block(0x00, header);
    for (const auto& block : {k7Block(0x01, first), k7Block(0x01, second), k7Block(0xFF, {})})
        tape.insert(tape.end(), block.begin(), block.end());
    return tape;
}

// The saved file is compared with bytes built here before it is loaded back, so a mistake made the
// same way in saving and loading cannot cancel out.
TEST_F(MonitorTest, SaveWritesTheK7BlocksAndLoadBringsThemBack) {
    writeFile(path("new.k7"), {});
    useTape("new.k7", true);
    boot();
    for (int i = 0; i < SAVED; ++i)
        machine.bankedRam[0][0x1000 + i] = pattern(i);
    // The end address is part of the range: $112B - $1000 + 1 = 300 bytes. The name typed in lower
    // case is stored in capitals.
    run("S prog 1000 112B\r");
    EXPECT_TRUE(onScreen("Saving PROG.BIN 1000-112B\nOK\n")) << screenText();
    // The comparison reads the file on disk, so the media are saved before it.
    saveAllMedia();
    EXPECT_EQ(readFile(path("new.k7")), expectedProgTape());

    // A cold start rewinds the tape and clears memory.
    coldStart();
    run("");
    // If the old bytes were still in memory, the load could pass without storing anything.
    ASSERT_EQ(machine.bankedRam[0][0x1000], 0);
    run("L\r");
    EXPECT_TRUE(onScreen("Loading PROG.BIN\nLoaded 1000-112B\n")) << screenText();
    for (int i = 0; i < SAVED; ++i)
        ASSERT_EQ(machine.bankedRam[0][0x1000 + i], pattern(i)) << "byte " << i;
    // The byte just after the range, at $112C, must still be zero: the load stops at its last
    // byte.
    EXPECT_EQ(machine.bankedRam[0][0x1000 + SAVED], 0);
}

// All three files carry the address $2000, so where the bytes end up tells which file was loaded
// and whether the typed address replaced the tape's.
TEST_F(MonitorTest, LoadByNameAtAnotherAddressSkipsOtherFiles) {
    std::vector<uint8_t> tape;
    // Appends one whole file to the tape. The name must already be padded to eight characters plus
    // three, and for a binary the data must begin with its two address bytes.
    auto addFile = [&](const std::string& name, uint8_t kind, std::vector<uint8_t> data) {
        std::vector<uint8_t> header = bytesOf(name);
        header.insert(header.end(), {kind, 0x20, 0x00});
        for (const auto& block : {k7Block(0x00, header), k7Block(0x01, data), k7Block(0xFF, {})})
            tape.insert(tape.end(), block.begin(), block.end());
    };
    addFile("NOTES   BAS", 0x00, bytesOf("text\r"));
    addFile("FIRST   BIN", 0x02, {0x20, 0x00, 0x11});
    addFile("SECOND  BIN", 0x02, {0x20, 0x00, 0x22, 0x33});
    writeFile(path("two.k7"), tape);
    useTape("two.k7", false);
    boot();
    run("L SECOND 3000\r");
    EXPECT_TRUE(onScreen("Skip NOTES.BAS\nSkip FIRST.BIN\nLoading SECOND.BIN\nLoaded 3000-3001\n"))
        << screenText();
    EXPECT_EQ(busRead(0x3000), 0x22);
    EXPECT_EQ(busRead(0x3001), 0x33);
    // Zero here rules out both a skipped FIRST, which would leave $11, and a SECOND loaded at its
    // own address, which would leave $22.
    EXPECT_EQ(busRead(0x2000), 0x00);
}

TEST_F(MonitorTest, TypeListsATextTapeMadeFromATextFile) {
    std::ofstream(path("hello.txt"), std::ios::binary) << "10 PRINT \"HI\"\r\n20 END\r\n";
    useTape("hello.txt", false);
    boot();
    run("T HELLO.BAS\r");
    const std::vector<std::string> rows = lines();
    // Rows 0 and 1 are the banner, so the command is on row 2 and the listing starts on row 3.
    // Each CR LF must give one new row, with no blank row between.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[2], "> T HELLO.BAS");
    EXPECT_EQ(rows[3], "10 PRINT \"HI\"");
    EXPECT_EQ(rows[4], "20 END");
    EXPECT_EQ(rows[5], ">");
}

TEST_F(MonitorTest, CatalogueListsFilesUntilTheTapeEndsAndReturnsToThePrompt) {
    std::ofstream(path("notes.txt"), std::ios::binary) << "A\r\n";
    useTape("notes.txt", false);
    boot();
    // No settling time and at most one second of machine time: a command held by the tape would
    // never ask for a key, and the limit ends the run.
    run("C\r", 0, 1000);
    EXPECT_TRUE(onScreen("> C\nNOTES TX.BAS  text\nEnd of tape\n>")) << screenText();
    // No box and no wait: the list is complete at the tape's end.
    EXPECT_TRUE(notices().empty());
    // The processor must be outside both tape read routines, which shows the command came back to
    // the prompt instead of retrying a read.
    EXPECT_NE(machine.cpu.PC, TAPE_READ_ENTRY);
    EXPECT_NE(machine.cpu.PC, TAPE_READ_OR_END_ENTRY);
    EXPECT_EQ(machine.tapePosition, machine.tapeLength);

    // Reading past the end in another command still says so and waits for Esc.
    run("L\r", 0, 1000);
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().front().code, NOTICE_END_OF_TAPE);
    EXPECT_EQ(machine.cpu.PC, TAPE_READ_ENTRY);
}

TEST_F(MonitorTest, CatalogueOfATapeCutInsideABlockEndsThereToo) {
    std::vector<uint8_t> tape = k7Block(0x00, bytesOf("FIRST   BIN\x02\x20\x00"));
    const std::vector<uint8_t> second = k7Block(0x00, bytesOf("SECOND  BIN\x02\x30\x00"));
    // Only the first 20 bytes of the second block are kept, so the tape ends before SECOND can be
    // listed. The expected screen goes straight from FIRST.BIN to the end message.
    tape.insert(tape.end(), second.begin(), second.begin() + 20);
    writeFile(path("cut.k7"), tape);
    useTape("cut.k7", false);
    boot();
    run("CAT\r", 0, 1000);
    EXPECT_TRUE(onScreen("> CAT\nFIRST.BIN     binary 2000\nEnd of tape\n>")) << screenText();
    EXPECT_TRUE(notices().empty());
    // Again from there: nothing more on the tape, said the same way.
    run("C\r", 0, 1000);
    EXPECT_TRUE(onScreen("> C\nEnd of tape\n>")) << screenText();
}

TEST_F(MonitorTest, BadChecksumIsReported) {
    std::vector<uint8_t> tape = k7Block(0x00, bytesOf("BROKEN  BIN\x02\x10\x00"));
    // Flipping one bit of the block's last byte is enough to make its checksum disagree with its
    // contents.
    tape.back() ^= 0x01;
    writeFile(path("broken.k7"), tape);
    useTape("broken.k7", false);
    boot();
    run("L\r");
    EXPECT_TRUE(onScreen("Tape error: bad checksum\n>")) << screenText();
}

TEST_F(MonitorTest, WithoutATapeUnitTheCommandsReportIt) {
    machine.settings.tapeUnitConnected = 0;
    boot();
    // All four commands are typed in one go, so each must return to the prompt by itself for the
    // next one to be read.
    run("S X 1000 1000\rL\rT\rC\r");
    const std::string screen = screenText();
    size_t count = 0;
    // Counts every place the message appears on the screen. The search restarts one character
    // after each match, and the total must be one for each of S, L, T and C.
    for (size_t at = screen.find("Tape error: no tape unit"); at != std::string::npos;
         at = screen.find("Tape error: no tape unit", at + 1))
        ++count;
    EXPECT_EQ(count, 4u) << screen;
    EXPECT_TRUE(notices().empty());
}

TEST_F(MonitorTest, ProtectedTapeHoldsTheSaveUntilEsc) {
    writeFile(path("locked.k7"), {});
    useTape("locked.k7", false);
    boot();
    run("S X 1000 1000\r", 0, 500);
    // When the time limit ends the run, the processor is still at the write routine's entry: the
    // save is held there, not abandoned.
    EXPECT_EQ(machine.cpu.PC, TAPE_WRITE_ENTRY);
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().front().code, NOTICE_TAPE_PROTECTED);
    run("\x1B");
    EXPECT_EQ(lines().back(), ">");
    EXPECT_TRUE(onScreen("Reset\n>"));
    // Posted once a wait, however long the routine retries.
    run("S X 1000 1000\r", 0, 500);
    ASSERT_EQ(notices().size(), 1u);
    // The second held save adds to the notice already in the list instead of posting another, so
    // there is one entry with a count of 2.
    EXPECT_EQ(notices().front().count, 2);
    EXPECT_EQ(notices().front().occasions, 2);
    machine.settings.language = 1;
    EXPECT_EQ(noticeSummary(), "notice: K7 is write protected (2 times)\n");
    saveAllMedia();
    // Even after the media are saved the file has no bytes, so neither attempt reached the tape.
    EXPECT_TRUE(readFile(path("locked.k7")).empty());
}

// No tape is put in the unit here. That wait is told through tapeWaitsForATape and the run's
// result, and unlike a protected tape it posts no notice.
TEST_F(MonitorTest, EmptyUnitWaitIsSeenUntilEsc) {
    boot();
    EXPECT_FALSE(tapeWaitsForATape());
    const RunResult waiting = run("L\r", 0, 500);
    EXPECT_TRUE(tapeWaitsForATape());
    EXPECT_TRUE(waiting.waitedForTape);
    EXPECT_TRUE(notices().empty());
    const RunResult reset = run("\x1B");
    EXPECT_FALSE(tapeWaitsForATape());
    EXPECT_FALSE(reset.waitedForTape);
    // Without a unit the monitor says so itself and nothing waits.
    machine.settings.tapeUnitConnected = 0;
    EXPECT_FALSE(run("L\r").waitedForTape);
}

} // namespace

namespace {
// A binary file of one data block: `bytes` at `address`.
std::vector<uint8_t> binaryFile(const std::string& name, uint16_t address,
                                std::vector<uint8_t> bytes) {
    std::vector<uint8_t> header = bytesOf(name);
    header.insert(header.end(), {0x02, uint8_t(address >> 8), uint8_t(address)});
    // The address goes in front of the data, high byte first: $3FFF gives $3F $FF. The vector is
    // the function's own copy, so the caller's bytes are untouched.
    bytes.insert(bytes.begin(), {uint8_t(address >> 8), uint8_t(address)});
    std::vector<uint8_t> file;
    for (const auto& block : {k7Block(0x00, header), k7Block(0x01, bytes), k7Block(0xFF, {})})
        file.insert(file.end(), block.begin(), block.end());
    return file;
}
} // namespace

// A binary file whose data blocks hold no bytes, or that has none: there is no range to show.
TEST_F(MonitorTest, LoadingAFileWithNoDataSaysSo) {
    std::vector<uint8_t> header = bytesOf("EMPTY   BIN");
    header.insert(header.end(), {0x02, 0x10, 0x00});
    const std::vector<uint8_t> headerBlock = k7Block(0x00, header), end = k7Block(0xFF, {});
    // This payload is the address $1000 and nothing more, so the block is well formed but brings
    // no byte to store.
    const std::vector<uint8_t> addressOnly = k7Block(0x01, {0x10, 0x00});
    const struct {
        const char* label;
        std::vector<std::vector<uint8_t>> blocks;
        const char* command;
    } cases[] = {
        {"no data block", {headerBlock, end}, "L\r"},
        {"data blocks of an address only", {headerBlock, addressOnly, addressOnly, end}, "L\r"},
        {"at another address", {headerBlock, end}, "L EMPTY 3000\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<uint8_t> tape;
        for (const auto& block : c.blocks)
            tape.insert(tape.end(), block.begin(), block.end());
        writeFile(path("empty.k7"), tape);
        useTape("empty.k7", false);
        boot();
        run(c.command);
        EXPECT_TRUE(onScreen("Loading EMPTY.BIN\nNothing loaded: the file holds no data\n>"))
            << screenText();
        // The search tells capitals from small letters, so "Nothing loaded" does not match; only a
        // line giving a loaded range would.
        EXPECT_FALSE(onScreen("Loaded ")) << screenText();
    }
}

// PROG is three bytes long, so $7FFE starts in ROM and ends at $8000, and $FFFE runs past $FFFF.
// $3FFD is the last address where it fits below the ROM.
TEST_F(MonitorTest, LoadRefusesRomAndTheMonitorsRam) {
    std::vector<uint8_t> tape = binaryFile("PROG    BIN", 0x2000, {0x11, 0x22, 0x33});
    const std::vector<uint8_t> across = binaryFile("ACROSS  BIN", 0x3FFF, {0x44, 0x55});
    tape.insert(tape.end(), across.begin(), across.end());
    writeFile(path("files.k7"), tape);
    useTape("files.k7", false);
    const struct {
        const char* command;
        const char* shown;
        uint16_t checked; // an address the load must leave as it was, or the one it loads
        bool loads;
    } cases[] = {
        {"L PROG 4000\r", "Loading PROG.BIN\nRefused: ROM or monitor RAM", 0x4000, false},
        {"L PROG F100\r", "Loading PROG.BIN\nRefused: ROM or monitor RAM", 0xF100, false},
        {"L PROG 7FFE\r", "Loading PROG.BIN\nRefused: ROM or monitor RAM", 0x7FFE, false},
        {"L PROG FFFE\r", "Loading PROG.BIN\nRefused: ROM or monitor RAM", 0xFFFE, false},
        // Its first byte is the user's, its second the ROM's: nothing of it is stored.
        {"L ACROSS\r", "Loading ACROSS.BIN\nRefused: ROM or monitor RAM", 0x3FFF, false},
        {"L PROG 3FFD\r", "Loading PROG.BIN\nLoaded 3FFD-3FFF\n>", 0x3FFD, true},
        {"L PROG $E000\r", "Loading PROG.BIN\nLoaded E000-E002\n>", 0xE000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        boot();
        // Read after the boot and before the command, because a refused load must leave whatever
        // the ROM or the start-up put there.
        const uint8_t before = busRead(c.checked);
        run(c.command);
        EXPECT_TRUE(onScreen(c.shown)) << screenText();
        EXPECT_EQ(lines().back(), ">");
        // $11 is PROG's first byte, so it appears at the checked address only when the load went
        // through.
        EXPECT_EQ(busRead(c.checked), c.loads ? 0x11 : before);
        EXPECT_EQ(machine.bankedRam[15][0xF100], 'Q'); // the monitor's workspace is whole
    }
}
