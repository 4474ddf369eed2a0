// Opening a file and starting it as a user would: the built-in monitor types L and G for a
// tape's program, G for S-records, and nothing for a text tape or another ROM.
#include "formats/program_files.h"
#include "frontend/open_file.h"
#include "machine/devices/acia.h"
#include "machine/memory_map.h"
#include "monitor_fixture.h"

namespace {

// LDA #$2A, STA $2000, RTS at $1000.
ProgramFile storesAnswer() {
    // The six bytes fill $1000-$1005. Finding $2A at $2000 proves the program ran, and its RTS
    // hands control back to the monitor, which then shows A=2A.
    ProgramFile program;
    program.segments.push_back({0x1000, {0x86, 0x2A, 0xB7, 0x20, 0x00, 0x39}});
    program.start = 0x1000;
    return program;
}

class OpenFileTest : public MonitorTest {
  protected:
    // Runs until the monitor has read everything typed for it.
    void settle() {
        // One run may end with pasted text still waiting, so it is repeated, up to 20 times 500
        // ms. The bound keeps a stuck paste from hanging the test; the checks that follow would
        // fail instead.
        for (int i = 0; i < 20 && pasteRemaining() > 0; ++i)
            run("", 20, 500);
        // A last run lets the monitor finish the final command, such as a G whose program has just
        // started.
        run("", 50);
    }
};

TEST_F(OpenFileTest, ATapeWithAProgramIsLoadedWithLAndStartedWithG) {
    // A text file first, which L passes over.
    std::vector<uint8_t> header = bytesOf("NOTES   BAS");
    header.insert(header.end(), {0x00, 0xFF, 0xFF});
    std::vector<uint8_t> tape = k7Block(0x00, header);
    for (const auto& block : {k7Block(0x01, bytesOf("A\r")), k7Block(0xFF, {})})
        tape.insert(tape.end(), block.begin(), block.end());
    const std::vector<uint8_t> game = writeK7Binary(storesAnswer(), "game");
    // The program's file follows the text file on the same tape, so L without a name has to pass
    // over NOTES.BAS to reach GAME.BIN.
    tape.insert(tape.end(), game.begin(), game.end());
    writeFile(path("game.k7"), tape);
    machine.settings.language = 1;
    boot();

    const OpenOutcome outcome = openFile(path("game.k7"), true);
    EXPECT_TRUE(outcome.done);
    // openFile only queues these keys. Nothing has been loaded from the tape or started until
    // settle() lets the machine run.
    EXPECT_EQ(outcome.typed, "L\rG 1000\r");
    EXPECT_EQ(outcome.message, "Tape inserted: game.k7; loaded with L, started with G $1000");
    EXPECT_EQ(machine.settings.tapeImageName, "game.k7");
    settle();
    EXPECT_TRUE(onScreen("Loading GAME.BIN\nLoaded 1000-1005\n> G 1000\nA=2A")) << screenText();
    EXPECT_EQ(busRead(0x2000), 0x2A);
}

TEST_F(OpenFileTest, SRecordsRunFromTheirStartAndOnlyLoadWithoutAutostart) {
    std::ofstream(path("answer.s19")) << writeSRecords(storesAnswer(), "answer");
    machine.settings.language = 1;
    boot();
    OpenOutcome outcome = openFile(path("answer.s19"), true);
    // S-records are put straight into memory, so no L is typed, only the G.
    EXPECT_EQ(outcome.typed, "G 1000\r");
    EXPECT_EQ(outcome.message, "answer.s19 loaded at $1000-$1005; started with G $1000");
    settle();
    EXPECT_EQ(busRead(0x2000), 0x2A);

    // --no-autostart: loaded, nothing typed, and the way to start it said.
    busWrite(0x2000, 0);
    // With the program's first byte cleared, finding $86 there again shows that the second opening
    // really loads. The result at $2000 is cleared too, so a start would be noticed.
    busWrite(0x1000, 0);
    outcome = openFile(path("answer.s19"), false);
    EXPECT_EQ(outcome.typed, "");
    EXPECT_EQ(outcome.message, "answer.s19 loaded at $1000-$1005; start it with G $1000");
    EXPECT_EQ(busRead(0x1000), 0x86);
    settle();
    EXPECT_EQ(busRead(0x2000), 0x00);
}

TEST_F(OpenFileTest, ABinaryRunsFromItsAddressATextTapeIsOnlyInserted) {
    writeFile(path("raw.bin"), {0x86, 0x2A, 0xB7, 0x20, 0x00, 0x39});
    std::ofstream(path("notes.txt")) << "10 PRINT\n";
    machine.settings.language = 0;
    boot();
    // The address after the @ is hexadecimal. The program still works at $3000 because it stores
    // to the fixed address $2000 and makes no reference to its own place.
    OpenOutcome outcome = openFile(path("raw.bin") + "@3000", true);
    EXPECT_EQ(outcome.typed, "G 3000\r");
    settle();
    EXPECT_EQ(busRead(0x2000), 0x2A);

    outcome = openFile(path("notes.txt"), true);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.typed, "");
    EXPECT_EQ(outcome.message, "Cassette insérée : notes.txt");
    // The message names the text file that was opened, while the tape setting holds a K7 name.
    EXPECT_EQ(machine.settings.tapeImageName, "notes.k7");

    // Refusals name the file and why, and change nothing.
    const struct {
        std::string argument, reason;
    } refused[] = {
        {path("raw.bin"), "un binaire se charge à une adresse : FICHIER@ADRESSE (en hexadécimal)"},
        {path("raw.bin") + "@5000", "il ne tient pas dans $0000-$3FFF ou $8000-$DFFF"},
        {path("missing.k7"), "le fichier ne peut pas être lu"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.argument);
        outcome = openFile(r.argument, true);
        EXPECT_FALSE(outcome.done);
        // Works out the file name the message should show: path("raw.bin") + "@5000" loses its
        // "@5000", while an argument without an @, or ending in 7 like missing.k7, is kept whole.
        const std::string file = r.argument.substr(0, r.argument.rfind('@') == std::string::npos ||
                                                              r.argument.back() == '7'
                                                          ? r.argument.size()
                                                          : r.argument.rfind('@'));
        EXPECT_EQ(outcome.message, file + " ne peut pas être ouvert : " + r.reason);
    }
    // The tape inserted before the three refusals is still the one in the unit.
    EXPECT_EQ(machine.settings.tapeImageName, "notes.k7");
}

TEST_F(OpenFileTest, AnotherRomIsToldHowToStartNotTypedAt) {
    const std::vector<uint8_t> game = writeK7Binary(storesAnswer(), "game");
    writeFile(path("game.k7"), game);
    machine.settings.language = 1;
    boot();
    EXPECT_TRUE(builtinMonitorRunning());
    // Inverting a byte always changes it, so one byte of the ROM image is enough for the monitor
    // to be no longer recognised.
    machine.romImage[0] ^= 0xFF; // not the built-in monitor any more
    EXPECT_FALSE(builtinMonitorRunning());
    const OpenOutcome outcome = openFile(path("game.k7"), true);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.typed, "");
    EXPECT_EQ(outcome.message,
              "Tape inserted: game.k7; load it with your monitor's command (it starts at $1000)");
    // With no keys queued, nothing can reach the other ROM later either. The tape is in place and
    // the message gives the start address $1000.
    EXPECT_EQ(pasteRemaining(), 0u);
}

} // namespace
