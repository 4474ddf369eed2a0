// Machine states against the built-in monitor at work: a state taken in the middle of a
// tape listing gives back exactly the run the saved machine would have had, and every kind
// of bad state file is refused with the machine left as it was.
#include "monitor_fixture.h"

#include <cstring>
#include <functional>

#include "machine/devices/acia.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/media_change.h"
#include "machine/save_state.h"
#include "machine/tape.h"

namespace {

// What a run leaves behind that a user or a program can see.
struct Snapshot {
    std::vector<uint8_t> ram;
    std::vector<uint32_t> frame, video;
    CpuState cpu;
    int tapePosition = 0;
};

Snapshot snapshot() {
    Snapshot s;
    // The banks lie back to back in one two-dimensional array, so the address of the first byte
    // and the size of the whole array copy every bank in one go, including those not switched in.
    const auto* ram = &machine.bankedRam[0][0];
    s.ram.assign(ram, ram + sizeof machine.bankedRam);
    s.frame.assign(std::begin(machine.frameBuffer), std::end(machine.frameBuffer));
    s.video.assign(std::begin(machine.videoRam), std::end(machine.videoRam));
    s.cpu = machine.cpu;
    s.tapePosition = machine.tapePosition;
    return s;
}

// Memory and pictures are compared as plain true or false, so a failure names the part that
// differs instead of printing its contents. The checks are EXPECTs, so one run reports every part
// that went astray.
void expectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_TRUE(a.ram == b.ram) << "RAM differs";
    EXPECT_TRUE(a.frame == b.frame) << "FrameBuffer differs";
    EXPECT_TRUE(a.video == b.video) << "video RAM differs";
    EXPECT_EQ(a.cpu.PC, b.cpu.PC);
    EXPECT_EQ(a.cpu.S, b.cpu.S);
    EXPECT_EQ(a.cpu.CC, b.cpu.CC);
    EXPECT_EQ(a.tapePosition, b.tapePosition);
}

// A BASIC-sized text: listing it takes the monitor some seconds of emulated time.
std::string longText() {
    std::string text;
    for (int line = 10; line <= 2000; line += 10)
        text += std::to_string(line) + " PRINT \"LINE " + std::to_string(line) + "\"\r\n";
    return text;
}

constexpr long long RUN_ON = 3'000'000;       // cycles, 1.5 s at 2 MHz
// 10 ms at 2 MHz. Pixels not yet drawn again by then must come from the state itself, so comparing
// this early shows whether the picture was restored; after RUN_ON a redrawn picture would hide
// that.
constexpr long long PART_OF_A_FRAME = 20'000; // the picture is only partly drawn anew

// Runs in slices of at most 46080 cycles and takes off what runCycles reports as done, which need
// not be what was asked for. RUN_ON takes about 66 slices when each runs in full.
void runOn(long long cycles) {
    while (cycles > 0) {
        const int done = runCycles(int(std::min<long long>(cycles, 46080)));
        // A slice that reports no progress still counts as one cycle, so the loop ends in any
        // case.
        cycles -= done > 0 ? done : 1;
    }
}

class SaveStateTest : public MonitorTest {
  protected:
    // Boots and starts listing the long tape; returns with the listing under way.
    void startListing() {
        // The temporary stream is closed at the end of the statement, so the text is complete on
        // disk before useTape names it.
        std::ofstream(path("long.txt"), std::ios::binary) << longText();
        std::ofstream(path("other.txt"), std::ios::binary) << "1 REM OTHER\r\n";
        useTape("long.txt", false);
        boot();
        run("T LONG.BAS\r", -1, 200);
        // The position must lie strictly inside the tape: at 0 the listing has not begun, and at
        // tapeLength nothing is left for a loaded state to go on reading.
        ASSERT_GT(machine.tapePosition, 0);
        ASSERT_LT(machine.tapePosition, machine.tapeLength);
    }
};

struct RoundTrip {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    bool otherTapeBeforeLoad; // the unit holds another tape when the state is loaded
};

class SaveStateRoundTrip : public SaveStateTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SaveStateRoundTrip, LoadingThenRunningGivesTheSavedMachinesRun) {
    startListing();
    const std::string file = path("mid-listing.qst");
    ASSERT_EQ(saveMachineState(file), StateResult::Ok);
    runOn(PART_OF_A_FRAME);
    const Snapshot soon = snapshot();
    runOn(RUN_ON);
    const Snapshot expected = snapshot();
    ASSERT_NE(expected.tapePosition, machine.tapeLength) << "the listing should still run";

    // Something else meanwhile: a cold start and other typing, perhaps another tape.
    if (GetParam().otherTapeBeforeLoad) useTape("other.txt", false);
    coldStart();
    run("D 0\r");

    ASSERT_EQ(loadMachineState(file), StateResult::Ok);
    EXPECT_EQ(machine.detachedTapeName, "long.k7");
    EXPECT_EQ(machine.settings.tapeImageName, "");
    runOn(PART_OF_A_FRAME);
    expectSame(snapshot(), soon);
    runOn(RUN_ON);
    expectSame(snapshot(), expected);
}

INSTANTIATE_TEST_SUITE_P(Tapes, SaveStateRoundTrip,
                         ::testing::Values(RoundTrip{"SameTape", false},
                                           RoundTrip{"OtherTapeInTheUnit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes the lowest byte first: 0x12345678 becomes 78 56 34 12. All four bytes must already exist
// in the vector.
void setU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

constexpr size_t HEADER_CRC = MACHINE_STATE_HEADER_BYTES - 4;
constexpr size_t PAYLOAD = MACHINE_STATE_HEADER_BYTES;

// Makes both CRCs right again, so only the change itself can be refused.
void reseal(std::vector<uint8_t>& bytes) {
    setU32(bytes, HEADER_CRC, crc32Of(bytes.data(), HEADER_CRC));
    setU32(bytes, bytes.size() - 4, crc32Of(bytes.data(), bytes.size() - 4));
}

// The layout before the header had a CRC of its own: 52 header bytes, the payload, one CRC.
void asOlderLayout(std::vector<uint8_t>& bytes) {
    bytes.erase(bytes.begin() + long(HEADER_CRC), bytes.begin() + long(PAYLOAD));
    setU32(bytes, 8, 1);
    setU32(bytes, 12, uint32_t(HEADER_CRC));
    setU32(bytes, bytes.size() - 4, crc32Of(bytes.data(), bytes.size() - 4));
}
constexpr size_t CURRENT_BANK = PAYLOAD + 28; // after the processor's registers

struct BadFile {
    const char* name;
    // Changes the bytes of a good state in place; it may also shorten or lengthen them.
    std::function<void(std::vector<uint8_t>&)> spoil;
    StateResult expected;
};

class BadStateFile : public SaveStateTest, public ::testing::WithParamInterface<BadFile> {};

// Spoils a good state taken in the middle of a listing, writes it to a file and lets the machine
// run on before loading it. The refusal must be the expected one, and the machine's state bytes
// and the tape slot must be the same before and after.
TEST_P(BadStateFile, IsRefusedAndLeavesTheMachineUntouched) {
    startListing();
    std::vector<uint8_t> bytes = machineStateBytes();
    GetParam().spoil(bytes);
    const std::string file = path("bad.qst");
    writeFile(file, bytes);

    // The machine moves on, so a state that got through would show.
    runOn(RUN_ON);
    const std::vector<uint8_t> before = machineStateBytes();
    const std::string tapeBefore = slotPath(SLOT_TAPE);

    EXPECT_EQ(loadMachineState(file), GetParam().expected);
    EXPECT_TRUE(machineStateBytes() == before) << "the machine changed";
    EXPECT_EQ(slotPath(SLOT_TAPE), tapeBefore);
    // Each kind of refusal needs a text of its own to show, and 0 would be none.
    EXPECT_NE(stateResultText(GetParam().expected), 0);
}

const BadFile BAD_FILES[] = {
    {"OtherVersion", [](auto& b) { setU32(b, 8, MACHINE_STATE_VERSION + 1), reseal(b); },
     StateResult::OtherVersion},
    {"FewerRamBanks", [](auto& b) { setU32(b, 16, 8), reseal(b); }, StateResult::WrongSizes},
    {"OtherScreenWidth", [](auto& b) { setU32(b, 36, 640), reseal(b); }, StateResult::WrongSizes},
    {"PayloadSizeBeyondAnyState", [](auto& b) { setU32(b, 48, 0x7FFFFFFF), reseal(b); },
     StateResult::WrongSizes},
    {"OlderLayout", asOlderLayout, StateResult::OtherVersion},
    // One bit flipped in the header, the CRCs as they were: the header is damaged, whatever
    // the field it hit would have said.
    {"VersionBitFlipped", [](auto& b) { b[8] ^= 0x02; }, StateResult::Damaged},
    {"RamBanksBitFlipped", [](auto& b) { b[16] ^= 0x01; }, StateResult::Damaged},
    {"PayloadSizeBitFlipped", [](auto& b) { b[50] ^= 0x01; }, StateResult::Damaged},
    {"HeaderCrcBitFlipped", [](auto& b) { b[HEADER_CRC] ^= 0x80; }, StateResult::Damaged},
    {"CutInTheHeader", [](auto& b) { b.resize(20); }, StateResult::Truncated},
    {"CutBeforeTheHeaderCrc", [](auto& b) { b.resize(HEADER_CRC + 2); }, StateResult::Truncated},
    {"CutInTheMemory", [](auto& b) { b.resize(b.size() / 2); }, StateResult::Truncated},
    {"LastByteMissing", [](auto& b) { b.pop_back(); }, StateResult::Truncated},
    {"BytesBehindTheEnd", [](auto& b) { b.push_back(0); }, StateResult::Damaged},
    {"RamByteFlipped", [](auto& b) { b[PAYLOAD + 5000] ^= 0x10; }, StateResult::Damaged},
    {"BankOutOfRangeWithAGoodCrc", [](auto& b) { setU32(b, CURRENT_BANK, 16), reseal(b); },
     StateResult::Damaged},
    {"NotAStateAtAll", [](auto& b) { std::memcpy(b.data(), "BM6\x40\x1a\0\0\0", 8); },
     StateResult::NotAState},
    {"EmptyFile", [](auto& b) { b.clear(); }, StateResult::NotAState},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BadStateFile, ::testing::ValuesIn(BAD_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStateTest, NoBytesAtAllAreNotAState) {
    startListing();
    const std::vector<uint8_t> before = machineStateBytes();
    // Goes straight to the restoring of bytes in memory, without a file in between, and gets the
    // same answer as the empty file in the table above.
    EXPECT_EQ(restoreMachineState(std::vector<uint8_t>()), StateResult::NotAState);
    EXPECT_TRUE(machineStateBytes() == before);
}

TEST_F(SaveStateTest, AMissingFileIsRefusedAndAFolderToo) {
    startListing();
    const std::vector<uint8_t> before = machineStateBytes();
    // A path that cannot be read as a file is told apart from a file that reads but holds no
    // state, such as an empty one.
    EXPECT_EQ(loadMachineState(path("none.qst")), StateResult::CannotRead);
    EXPECT_EQ(loadMachineState(dir.path), StateResult::CannotRead);
    EXPECT_TRUE(machineStateBytes() == before);
}

TEST_F(SaveStateTest, LoadingStopsAPasteUnderWay) {
    boot();
    const std::string file = path("idle.qst");
    ASSERT_EQ(saveMachineState(file), StateResult::Ok);
    startPaste("D 0\nD 100\nD 200\n");
    run("", -1, 5);
    // The paste must still have text left here, or the zero after the load would prove nothing.
    ASSERT_GT(pasteRemaining(), 0u);
    ASSERT_EQ(loadMachineState(file), StateResult::Ok);
    EXPECT_EQ(pasteRemaining(), 0u);
}

TEST_F(SaveStateTest, TheTapeComesFromTheStateEvenWhenItsFilesAreGone) {
    startListing();
    const int position = machine.tapePosition;
    const std::string file = path("state.qst");
    ASSERT_EQ(saveMachineState(file), StateResult::Ok);
    // The text the tape was made from is deleted and another tape put into the unit, so the load
    // can lean on neither.
    std::filesystem::remove(path("long.txt"));
    useTape("other.txt", false);
    coldStart();

    EXPECT_EQ(loadMachineState(file), StateResult::Ok);
    EXPECT_EQ(machine.tapeLoaded, 1);
    EXPECT_EQ(machine.tapeModified, 0);
    EXPECT_EQ(machine.tapePosition, position);
    runOn(RUN_ON);
    // Every line number of the long text ends in 0, so this matches whichever lines are on the
    // screen, 10 as well as 2000.
    EXPECT_TRUE(onScreen("0 PRINT \"LINE ")) << screenText();
}

// The order matters: the state is saved first, then a tape in a folder of its own is changed, and
// only then does the folder go. Loading would replace that changed tape, so when its changes
// cannot be written the load must be refused.
TEST_F(SaveStateTest, ATapeWhoseChangesCannotBeSavedKeepsTheStateOut) {
    const std::string file = path("state.qst");
    boot();
    ASSERT_EQ(saveMachineState(file), StateResult::Ok);
    std::filesystem::create_directory(path("gone"));
    writeFile(path("gone/t.k7"), {});
    useTape("gone/t.k7", true);
    coldStart();
    run("S X 1000 1010\r");
    ASSERT_EQ(machine.tapeModified, 1);
    std::filesystem::remove_all(path("gone"));
    const std::vector<uint8_t> before = machineStateBytes();

    EXPECT_EQ(loadMachineState(file), StateResult::TapeNotSaved);
    EXPECT_TRUE(machineStateBytes() == before);
    EXPECT_EQ(machine.tapeModified, 1); // the changes are still there, to be saved later
}

// A state names its tape's folder and file, and a state may come from anyone: whatever it
// names, and whatever the restored program then writes to the tape, no file is written
// that the user did not choose.
TEST_F(SaveStateTest, AStateNeverChoosesWhereTheTapeIsWritten) {
    std::filesystem::create_directory(path("sub"));
    const std::vector<uint8_t> precious = {'k', 'e', 'e', 'p'};
    for (const char* named : {"victim", "sub/../victim"}) {
        SCOPED_TRACE(named);
        writeFile(path("victim"), precious);
        writeFile(path("plain.k7"), {});
        useTape("plain.k7", true);
        boot();
        setSlotPath(SLOT_TAPE, path(named)); // what a crafted state would carry
        const std::string file = path("crafted.qst");
        ASSERT_EQ(saveMachineState(file), StateResult::Ok);
        useTape("plain.k7", true);
        coldStart();

        ASSERT_EQ(loadMachineState(file), StateResult::Ok);
        EXPECT_EQ(machine.settings.tapeImageName, "") << "the state's name reached the settings";
        EXPECT_EQ(statusBarText(2), "(W) victim");
        run("S X 1000 1010\r");
        ASSERT_TRUE(tapeHasUnsavedChanges());
        // Every moment a tape is written back: a cold start, a state saved, an eject, the end.
        coldStart();
        EXPECT_EQ(saveMachineState(path("again.qst")), StateResult::Ok);
        EXPECT_FALSE(ejectMedia(SLOT_TAPE)); // the quiet host keeps the changes
        EXPECT_FALSE(settleTapeChanges(true));
        EXPECT_EQ(readFile(path("victim")), precious);
        EXPECT_TRUE(tapeHasUnsavedChanges());
        emptyTapeUnit();
    }
}

// The one way out for such a tape's changes is a file the user names; it is the tape's file
// from then on.
TEST_F(SaveStateTest, AStatesTapeIsSavedWhereTheUserSays) {
    writeFile(path("t.k7"), {});
    useTape("t.k7", true);
    boot();
    const std::string file = path("s.qst");
    ASSERT_EQ(saveMachineState(file), StateResult::Ok);
    ASSERT_EQ(loadMachineState(file), StateResult::Ok);
    run("S X 1000 1010\r");
    static std::string chosen;
    chosen = path("chosen.k7");
    machine.host.askUnsavedTape = [](int) {
        machine.chosenPath = chosen;
        return int(TAPE_SAVE_AS);
    };
    EXPECT_TRUE(settleTapeChanges(false));
    EXPECT_GT(readFile(path("chosen.k7")).size(), 20u);
    EXPECT_TRUE(readFile(path("t.k7")).empty());
    EXPECT_EQ(slotPath(SLOT_TAPE), chosen);
    EXPECT_EQ(statusBarText(2), "(W) chosen.k7");
    installQuietHost();
}

TEST_F(SaveStateTest, AnUnwritableFolderKeepsTheOldStateFile) {
    startListing();
    const std::string file = path("keep.qst");
    writeFile(file, {1, 2, 3});
    // Folders on the way are not created: a path through missing ones gives CannotWrite.
    EXPECT_EQ(saveMachineState(path("no/such/folder/x.qst")), StateResult::CannotWrite);
    EXPECT_EQ(readFile(file), (std::vector<uint8_t>{1, 2, 3}));
}

} // namespace
