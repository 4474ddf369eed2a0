#include "machine/devices/acia.h"
#include "machine/machine_fixture.h"

namespace {

class Keyboard : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        setPageSwitch(15, 0xFF); // the device page, as the monitor maps it
    }
    static int status() { return busRead(0xF004); }
    static int data() { return busRead(0xF005); }
};

TEST_F(Keyboard, CharacterWaitsUntilReadOnce) {
    EXPECT_EQ(status(), 2);
    keyCharacter('A');
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(status(), 1); // reading the status has no side effect
    EXPECT_EQ(data(), 'A');
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(data(), 0);
    EXPECT_EQ(status(), 2);
}

TEST_F(Keyboard, DeliveredCodes) {
    const struct {
        int typed;
        int status;
        int read;
    } cases[] = {
        {0x00, 2, 0x00},  // code 0 cannot be delivered
        {0xE9, 1, 0xE9},  // Latin-1 letters arrive unchanged
        {0x1B, 1, 0x1B},  // Esc is a character too
        {0x141, 1, 0x41}, // only the low 8 bits count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        keyCharacter(c.typed);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(data(), c.read);
    }
}

TEST_F(Keyboard, NewerCharacterReplacesAnUnreadOne) {
    keyCharacter('x');
    keyCharacter('y');
    EXPECT_EQ(data(), 'y');
    EXPECT_EQ(data(), 0);
}

TEST_F(Keyboard, OtherBankHidesTheAciaFromReadsButNotWrites) {
    keyCharacter('k');
    setPageSwitch(15, 0x0F);
    EXPECT_EQ(data(), 0); // bank 0 RAM, and the character stays waiting
    busWrite(0xF004, 0x15);
    busWrite(0xF005, 0x21);
    EXPECT_EQ(machine.CR, 0x15u);
    EXPECT_EQ(machine.TDR, 0x21u);
    setPageSwitch(15, 0xFF);
    EXPECT_EQ(data(), 'k');
}

} // namespace
