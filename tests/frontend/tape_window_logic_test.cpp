// The tape window's contents: the files, the counter and winding to a file.
#include "frontend/tape_window_logic.h"
#include "machine/machine_fixture.h"
#include "support/k7_block.h"

namespace {

// Builds one tape file as three blocks: a header of type 0x00 with the name, the kind byte and two
// more bytes, one data block of type 0x01, and a closing block of type 0xFF without data. The name
// is passed already padded to 11 characters, without a dot.
std::vector<uint8_t> fileBlocks(const std::string& name, uint8_t kind, std::vector<uint8_t> data) {
    std::vector<uint8_t> header(name.begin(), name.end());
    header.insert(header.end(), {kind, 0x12, 0x00});
    std::vector<uint8_t> tape = k7Block(0x00, header);
    for (const auto& block : {k7Block(0x01, data), k7Block(0xFF, {})})
        tape.insert(tape.end(), block.begin(), block.end());
    return tape;
}

TEST_F(MachineTest, TapeWindowShowsTheFilesAndWindsToOne) {
    machine.settings.language = 1;
    TapeWindowView view = tapeWindowView();
    EXPECT_FALSE(view.loaded);
    EXPECT_EQ(view.counter, "No tape in the unit");

    std::vector<uint8_t> tape = fileBlocks("NOTES   BAS", 0x00, {'h', 'i', '\r'});
    // The second file begins where the first ends, so the first one's length is its position on
    // the tape.
    const int second = int(tape.size());
    const std::vector<uint8_t> game = fileBlocks("GAME    BIN", 0x02, {0x12, 0x00, 1, 2, 3, 4});
    tape.insert(tape.end(), game.begin(), game.end());
    // The tape is put in place by hand, so image, length and loaded flag have to be set together.
    machine.tapeImage = tape;
    machine.tapeLength = int(tape.size());
    machine.tapeLoaded = 1;
    machine.settings.tapeImageName = "games.k7";

    view = tapeWindowView();
    EXPECT_EQ(view.tape, "(R) games.k7");
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].name, "NOTES.BAS");
    EXPECT_EQ(view.rows[0].kind, "text");
    EXPECT_EQ(view.rows[0].start, "");
    EXPECT_EQ(view.rows[1].name, "GAME.BIN");
    EXPECT_EQ(view.rows[1].kind, "binary");
    EXPECT_EQ(view.rows[1].start, "$1200");
    // Four bytes follow 0x12, 0x00 in the data, so the range ends at $1200 + 4 - 1 = $1203.
    EXPECT_EQ(view.rows[1].end, "$1200-$1203");
    EXPECT_EQ(view.rows[1].position, std::to_string(second));
    EXPECT_EQ(view.current, 0);
    EXPECT_EQ(view.counter,
              "Position: byte 0 of " + std::to_string(tape.size()) + ", block 0 of 6");

    // A double-click winds the tape to the file; the machine's reads move the mark on.
    windTapeToRow(view, 1);
    EXPECT_EQ(machine.tapePosition, second);
    view = tapeWindowView();
    EXPECT_EQ(view.current, 1);
    // The block number counts the blocks before the position: the first file's three are behind
    // it, out of six for two files.
    EXPECT_EQ(view.counter, "Position: byte " + std::to_string(second) + " of " +
                                std::to_string(tape.size()) + ", block 3 of 6");
    windTapeToRow(view, 7); // no such row: nothing moves
    EXPECT_EQ(machine.tapePosition, second);
    // A snapshot to compare with later: moving the tape by a single byte is enough to make it
    // differ.
    const TapeWatch before = tapeWatch();
    machine.tapePosition += 1;
    EXPECT_FALSE(tapeWatch() == before);

    machine.settings.language = 0;
    // Cuts the tape 40 bytes into the second file. The file must still be listed, with its name
    // marked as incomplete.
    machine.tapeImage.resize(size_t(second) + 40); // its header and a piece of its data
    machine.tapeLength = second + 40;
    view = tapeWindowView();
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[1].name, "GAME.BIN (incomplet)");
    EXPECT_EQ(view.rows[1].kind, "binaire");
}

} // namespace
