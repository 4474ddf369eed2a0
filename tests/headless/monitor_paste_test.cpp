// A paste the size of a BASIC program typed into the built-in monitor, which reads each
// character at once and then spends its time on the line.
#include "monitor_fixture.h"

#include <cstdio>
#include <string>

#include "machine/memory_map.h"
#include "machine/devices/acia.h"

namespace {

TEST_F(MonitorTest, APastedListingReachesTheMonitorWhole) {
    boot();
    // 64 lines of 16 bytes each, line ends of both kinds: about 3.5 KB of text.
    std::string text;
    for (int line = 0; line < 64; ++line) {
        char head[16];
        std::snprintf(head, sizeof head, "M %04X", 0x2000 + line * 16);
        text += head;
        for (int i = 0; i < 16; ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, " %02X", (line * 16 + i) * 7 & 0xFF);
            text += byte;
        }
        text += line % 2 ? "\r\n" : "\n";
    }
    ASSERT_EQ(startPaste(text), text.size() - 32); // each CR LF typed as one Return
    const RunResult result = run("", 20, 120000);
    EXPECT_TRUE(result.inputConsumed);
    EXPECT_EQ(pasteRemaining(), 0u);
    int wrong = 0;
    for (int i = 0; i < 64 * 16; ++i)
        wrong += busRead(uint16_t(0x2000 + i)) != uint8_t(i * 7);
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(onScreen("Bad")) << screenText();
}

} // namespace
