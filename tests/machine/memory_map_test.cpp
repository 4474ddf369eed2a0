/*
 * Drives busRead, peekByte, busWrite and translate over the address space and checks which store
 * an access reaches: banked RAM, ROM image, video RAM or a device register. A page switch entry
 * holds the bank in its high digit and the page in its low digit, so entry $F2 for page 3 turns
 * $3005 into $2005 of bank 15. Reads and writes choose their store by different rules, so each has
 * its own table. The later tests cover state that lasts between accesses, such as the current
 * bank, the unread key and the watch hits.
 */
#include <cstring>

#include "machine/devices/acia.h"
#include "machine_fixture.h"

namespace {

// Differs from the 0 that memory is cleared to, so finding it means the intended cell was reached.
constexpr uint8_t MARK = 0xA5;

enum Where { RAM, ROM, VIDEO };

// The entry goes into the switch of the logical page, the mark into the cell given by where, bank
// and index, and a read of the address must find it. The bank counts for RAM only. expectedBank is
// what busRead leaves in currentBank, which can differ from the bank shown: with the page switch
// view, entry $35 reads bank 15 but leaves 3.
struct ReadCase {
    const char* what;
    int page;
    uint8_t entry;
    int view; // 0 none, 1 videoRamView, 2 pageSwitchView
    uint16_t address;
    Where where;
    int bank;
    uint16_t index;
    int expectedBank;
};

// ROM indexes are the low 14 bits of the logical address, not of the translated one: $6123 through
// entry $F0 reads ROM at $2123, and $F800 reads $3800. Video RAM uses the low 12 bits, so $3456
// reads $0456.
const ReadCase readCases[] = {
    {"bank 15 page 2 behind logical page 3", 3, 0xF2, 0, 0x3005, RAM, 15, 0x2005, 15},
    {"cleared switches map bank 0 page 0", 3, 0x00, 0, 0x3005, RAM, 0, 0x0005, 0},
    {"bank 7 page C", 9, 0x7C, 0, 0x9ABC, RAM, 7, 0xCABC, 7},
    {"EPROM window in bank 15", 4, 0xF4, 0, 0x4000, ROM, 0, 0x0000, 15},
    {"EPROM window by logical page", 6, 0xF0, 0, 0x6123, ROM, 0, 0x2123, 15},
    {"pages 4-7 of another bank are RAM", 5, 0x35, 0, 0x5010, RAM, 3, 0x5010, 3},
    {"page switch view shows bank 15", 5, 0x35, 2, 0x5010, RAM, 15, 0x5010, 3},
    {"the view leaves plain pages alone", 2, 0x35, 2, 0x2010, RAM, 3, 0x5010, 3},
    {"video RAM at $E000", 14, 0xFE, 0, 0xE123, VIDEO, 0, 0x0123, 15},
    {"video RAM through a low page", 3, 0xFE, 0, 0x3123, VIDEO, 0, 0x0123, 15},
    {"logical page 14 of bank 15 is video", 14, 0xF1, 0, 0xE010, VIDEO, 0, 0x0010, 15},
    {"page E of another bank is RAM", 14, 0x3E, 0, 0xE010, RAM, 3, 0xE010, 3},
    {"page 14 with the view", 14, 0x3E, 2, 0xE010, RAM, 15, 0xE010, 3},
    {"video RAM view overrides all", 3, 0xF2, 1, 0x3456, VIDEO, 0, 0x0456, 15},
    {"device page RAM", 15, 0xFF, 0, 0xF123, RAM, 15, 0xF123, 15},
    {"$F380 reads as RAM", 15, 0xFF, 0, 0xF380, RAM, 15, 0xF380, 15},
    {"ACIA hidden by another bank", 15, 0x2F, 0, 0xF004, RAM, 2, 0xF004, 2},
    {"ACIA hidden by entry $0F", 15, 0x0F, 0, 0xF004, RAM, 0, 0xF004, 0},
    {"page 15 with the view", 15, 0x2F, 2, 0xF123, RAM, 15, 0xF123, 2},
    {"monitor ROM at $F800", 15, 0x00, 0, 0xF800, ROM, 0, 0x3800, 15},
    {"vectors come from ROM", 15, 0x2F, 0, 0xFFFE, ROM, 0, 0x3FFE, 15},
    {"the view shows the page switches", 15, 0x00, 2, 0xFFF3, RAM, 15, 0xFFF3, 15},
    {"video RAM view covers the ROM too", 15, 0xFF, 1, 0xF900, VIDEO, 0, 0x0900, 15},
    {"device page RAM with the view", 15, 0xFF, 2, 0xF004, RAM, 15, 0xF004, 15},
};

TEST_F(MachineTest, ReadOrderPicksTheRightSource) {
    for (const ReadCase& c : readCases) {
        SCOPED_TRACE(c.what);
        clearMemory();
        // clearMemory leaves the ROM image alone, so a mark from an earlier row would otherwise
        // still be there.
        std::memset(machine.romImage, 0, sizeof machine.romImage);
        setPageSwitch(c.page, c.entry);
        machine.videoRamView = c.view == 1;
        machine.pageSwitchView = c.view == 2;
        switch (c.where) {
        case RAM: machine.bankedRam[c.bank][c.index] = MARK; break;
        case ROM: machine.romImage[c.index] = MARK; break;
        // Video cells are wider than a byte. The extra bit checks that a read returns only the low
        // eight.
        case VIDEO: machine.videoRam[c.index] = 0x100 | MARK; break;
        }
        // No entry can give bank -1, so any change made by peekByte shows. The peek has to come
        // before busRead, which does set the bank.
        machine.currentBank = -1;
        EXPECT_EQ(peekByte(c.address), MARK); // the display read sees the same byte
        EXPECT_EQ(machine.currentBank, -1);
        EXPECT_EQ(busRead(c.address), MARK);
        EXPECT_EQ(machine.currentBank, c.expectedBank);
    }
}

TEST_F(MachineTest, PeekLeavesKeyBankAndWatchAlone) {
    // Entry $FF selects page F of bank 15, the setting under which reads of $F004 and $F005 reach
    // the ACIA.
    setPageSwitch(15, 0xFF);
    machine.RDR = 'K';
    machine.watchAddress = 0xF005;
    machine.currentBank = 3;
    // $F004 reads 1 here while the key waits in RDR.
    EXPECT_EQ(peekByte(0xF004), 1);
    EXPECT_EQ(peekByte(0xF005), 'K');
    // The second peek gets the same key, so the first did not take it.
    EXPECT_EQ(peekByte(0xF005), 'K');
    EXPECT_EQ(machine.RDR, uint32_t('K'));
    EXPECT_EQ(machine.currentBank, 3);
    EXPECT_EQ(machine.watchHit, 0);
    // The processor's read still takes the key and reports the hit.
    EXPECT_EQ(busRead(0xF005), 'K');
    EXPECT_EQ(machine.RDR, 0u);
    EXPECT_EQ(machine.currentBank, 15);
    EXPECT_NE(machine.watchHit, 0);
}

enum Target { T_RAM, T_ROM, T_VIDEO, T_CRTC_INDEX, T_CRTC_REG, T_CR, T_TDR, T_DROPPED };

// For T_RAM and T_DROPPED, bank and index name the cell to look at. For T_CRTC_INDEX, index is the
// value that crtcIndex must end with, and for T_CRTC_REG it is the register number. T_CR and T_TDR
// use neither.
struct WriteCase {
    const char* what;
    int page;
    uint8_t entry;
    int romWriteEnable;
    uint16_t address;
    uint8_t value;
    Target target;
    int bank;
    uint16_t index;
};

// Device writes go by the translated address whatever the bank: entry $0F turns $3004 into $F004
// and the byte lands in CR, although a read through that entry shows bank 0 RAM. RAM under the ROM
// also takes writes that reads do not show, as at $F900.
const WriteCase writeCases[] = {
    {"bank 15 page 2", 3, 0xF2, 0, 0x3005, MARK, T_RAM, 15, 0x2005},
    {"video RAM by the translated page", 3, 0xFE, 0, 0x3123, MARK, T_VIDEO, 0, 0x0123},
    {"page E of another bank", 14, 0x3E, 0, 0xE010, MARK, T_RAM, 3, 0xE010},
    {"ACIA control through bank 0 page F", 3, 0x0F, 0, 0x3004, MARK, T_CR, 0, 0},
    {"ACIA transmit data", 15, 0xFF, 0, 0xF005, MARK, T_TDR, 0, 0},
    {"CRTC index", 15, 0xFF, 0, 0xF380, 17, T_CRTC_INDEX, 0, 17},
    {"CRTC index above 17 ignored", 15, 0xFF, 0, 0xF380, 18, T_CRTC_INDEX, 0, 3},
    {"CRTC register through bank 2", 15, 0x2F, 0, 0xF381, MARK, T_CRTC_REG, 0, 3},
    {"other device-page bytes are RAM", 15, 0x2F, 0, 0xF123, MARK, T_RAM, 2, 0xF123},
    {"RAM under the ROM", 15, 0xFF, 0, 0xF900, MARK, T_RAM, 15, 0xF900},
    {"page switches are bank 15 RAM", 15, 0x2F, 0, 0xFFF3, MARK, T_RAM, 15, 0xFFF3},
    {"EPROM write dropped", 4, 0xF4, 0, 0x4000, MARK, T_DROPPED, 15, 0x4000},
    {"EPROM write enabled", 4, 0xF4, 1, 0x4000, MARK, T_ROM, 0, 0x0000},
    {"translated page 4 of any bank is never RAM", 2, 0x34, 0, 0x2010, MARK, T_DROPPED, 3, 0x4010},
    // With romWriteEnable a write reaches the ROM image exactly where a read shows ROM.
    {"enabled: RAM shown, nothing reaches the ROM", 2, 0x34, 1, 0x2010, MARK, T_DROPPED, 3, 0x4010},
    {"enabled: the window by its logical page", 4, 0xF0, 1, 0x4010, MARK, T_ROM, 0, 0x0010},
    {"enabled: the last page of the window", 7, 0xF7, 1, 0x7FFF, MARK, T_ROM, 0, 0x3FFF},
    {"enabled: bank 3 in the window stays out", 5, 0x34, 1, 0x5010, MARK, T_DROPPED, 3, 0x4010},
    {"enabled: the monitor ROM", 15, 0xFF, 1, 0xF900, MARK, T_ROM, 0, 0x3900},
    {"enabled: the vectors, not the switches", 15, 0xFF, 1, 0xFFF3, MARK, T_ROM, 0, 0x3FF3},
    {"enabled: plain RAM stays RAM", 3, 0xF2, 1, 0x3005, MARK, T_RAM, 15, 0x2005},
    {"enabled: the window showing video RAM", 4, 0xFE, 1, 0x4010, MARK, T_VIDEO, 0, 0x0010},
};

TEST_F(MachineTest, WriteOrderGoesByTheTranslatedPage) {
    for (const WriteCase& c : writeCases) {
        SCOPED_TRACE(c.what);
        clearMemory();
        std::memset(machine.romImage, 0, sizeof machine.romImage);
        // Register 3 is the one that the $F381 row writes, and 3 is also the index that must
        // survive the refused value 18.
        machine.crtcIndex = 3;
        std::memset(machine.crtcRegisters, 0, sizeof machine.crtcRegisters);
        machine.CR = machine.TDR = 0;
        // The flag may still be set from the last row. While it is on, a write to $FFF0 and up
        // goes to the ROM image ($FFF3 to $3FF3), so the page switch has to be set with it off.
        machine.romWriteEnable = 0;
        setPageSwitch(c.page, c.entry);
        machine.romWriteEnable = c.romWriteEnable;
        busWrite(c.address, c.value);
        switch (c.target) {
        case T_RAM: EXPECT_EQ(machine.bankedRam[c.bank][c.index], c.value); break;
        case T_ROM:
            EXPECT_EQ(machine.romImage[c.index], c.value);
            EXPECT_EQ(busRead(c.address), c.value); // what was written is what reads show
            break;
        case T_VIDEO: EXPECT_EQ(machine.videoRam[c.index], c.value); break;
        case T_CRTC_INDEX: EXPECT_EQ(machine.crtcIndex, int(c.index)); break;
        case T_CRTC_REG: EXPECT_EQ(machine.crtcRegisters[c.index], c.value); break;
        case T_CR: EXPECT_EQ(machine.CR, c.value); break;
        case T_TDR: EXPECT_EQ(machine.TDR, c.value); break;
        case T_DROPPED:
            EXPECT_EQ(machine.bankedRam[c.bank][c.index], 0);
            // The whole image is searched because a stray write could land at any index. ASSERT
            // stops at the first wrong byte.
            for (uint8_t byte : machine.romImage)
                ASSERT_EQ(byte, 0);
            break;
        }
    }
}

// The same addresses lead to different places: reads of $FFFE and $FFFF come from ROM at $3FFE and
// $3FFF, while writes change switch entries 14 and 15 in bank 15 RAM.
TEST_F(MachineTest, VectorsReadFromRomWhileWritesSetThePageSwitches) {
    machine.romImage[0x3FFE] = 0xF8;
    machine.romImage[0x3FFF] = 0x00;
    busWrite(0xFFFE, 0x12); // entry 14: bank 1, page 2
    busWrite(0xFFFF, 0xFF); // entry 15: the device page
    EXPECT_EQ(busRead(0xFFFE), 0xF8);
    EXPECT_EQ(busRead(0xFFFF), 0x00);
    // The top digit of $E345 picks entry 14, which holds $12. Page 2 replaces that digit, the low
    // 12 bits stay, and bank 1 goes into currentBank.
    EXPECT_EQ(translate(0xE345, false), 0x2345);
    EXPECT_EQ(machine.currentBank, 1);
    EXPECT_EQ(translate(0xF004, true), 0xF004);
    EXPECT_EQ(machine.currentBank, 15);
}

TEST_F(MachineTest, CrtcDataReadsTheIndexedRegisterThroughTheDevicePage) {
    setPageSwitch(15, 0xFF);
    busWrite(0xF380, 9);
    busWrite(0xF381, 10);
    busWrite(0xF380, 200); // ignored: still R9
    EXPECT_EQ(machine.crtcRegisters[9], 10);
    EXPECT_EQ(busRead(0xF381), 10);
    // The translated address is still $F381, but now in bank 0, so the read shows RAM: unlike
    // writes, device reads need bank 15.
    setPageSwitch(15, 0x0F);
    machine.bankedRam[0][0xF381] = 0x55;
    EXPECT_EQ(busRead(0xF381), 0x55);
}

TEST_F(MachineTest, WatchComparesTranslatedAddressesOnEveryAccess) {
    machine.watchAddress = 0x2005;
    setPageSwitch(3, 0xF2);
    // Entry $F2 turns $3005 into $2005, the watched address.
    busRead(0x3005);
    EXPECT_EQ(machine.watchHit, WATCH_READ);
    busWrite(0x3005, 1); // a read then a write keeps both kinds of hit
    EXPECT_EQ(machine.watchHit, WATCH_READ | WATCH_WRITE);
    // The accesses only add bits to watchHit, so the test clears it before each new check.
    machine.watchHit = 0;
    busWrite(0x3005, 1);
    EXPECT_EQ(machine.watchHit, WATCH_WRITE);

    machine.watchHit = 0;
    // Entry $02 selects bank 0 instead of 15 and the watch still fires: the bank takes no part in
    // the comparison.
    setPageSwitch(3, 0x02); // another bank, same translated address
    busRead(0x3005);
    EXPECT_EQ(machine.watchHit, 1);

    machine.watchHit = 0;
    busRead(0x2005); // logical $2005 translates to $0005
    EXPECT_EQ(machine.watchHit, 0);

    // Entry 15 is 0 in this test, so a translated $FFFE would become $0FFE and miss the watch.
    machine.watchAddress = 0xFFFE; // untranslated: the address itself
    busRead(0xFFFE);
    EXPECT_EQ(machine.watchHit, 1);
}

TEST_F(MachineTest, ClearMemoryZeroesRamSwitchesAndVideoButNotRom) {
    machine.bankedRam[7][0x1234] = 1;
    // $FFF5 in bank 15 is the switch for page 5, so clearing RAM also sends that page back to bank
    // 0, page 0.
    machine.bankedRam[15][0xFFF5] = 0x33;
    // Sets a bit above the low byte as well, so clearing only eight bits of the cell would fail.
    machine.videoRam[0xFFF] = 0x1FF;
    machine.romImage[0] = 9;
    clearMemory();
    EXPECT_EQ(machine.bankedRam[7][0x1234], 0);
    EXPECT_EQ(machine.bankedRam[15][0xFFF5], 0);
    EXPECT_EQ(machine.videoRam[0xFFF], 0u);
    EXPECT_EQ(machine.romImage[0], 9);
}

} // namespace
