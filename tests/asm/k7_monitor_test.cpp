// A tape made by `qorva-asm -f k7` goes through the real tape unit: the built-in monitor
// loads it with L and runs it with G.
#include <cstdlib>

#include "headless/monitor_fixture.h"
#include "machine/memory_map.h"

namespace {

class AsmTapeTest : public MonitorTest {};

TEST_F(AsmTapeTest, TheMonitorLoadsAndRunsAnAssembledTape) {
    dir.write("game.asm", "        ORG     $1000\n"
                          "START   LDX     #MSG\n"
                          "        JSR     $F806          print the text at X\n"
                          "        RTS\n"
                          "MSG     FCC     \"HELLO FROM K7\",0\n"
                          "        ORG     $2000\n"
                          "        FILL    $5A,300        more than one data block\n"
                          "        END     START\n");
    std::string command =
        std::string("cd '") + dir.path + "' && '" QORVA_ASM_PROGRAM "' -f k7 -o game.k7 game.asm";
    ASSERT_EQ(std::system(command.c_str()), 0);
    useTape("game.k7", false);
    boot();
    run("L\r");
    EXPECT_TRUE(onScreen("Loading GAME.BIN\nLoaded 1000-212B\n")) << screenText();
    EXPECT_EQ(busRead(0x2000), 0x5A);
    EXPECT_EQ(busRead(0x212B), 0x5A);
    EXPECT_EQ(busRead(0x212C), 0x00);
    run("G 1000\r");
    EXPECT_TRUE(onScreen("HELLO FROM K7")) << screenText();

    // By its name, after a cold start that rewinds the tape and clears memory.
    coldStart();
    run("");
    run("L GAME\r");
    EXPECT_TRUE(onScreen("Loading GAME.BIN\n")) << screenText();
    EXPECT_EQ(busRead(0x1000), 0x8E); // LDX #
}

} // namespace
