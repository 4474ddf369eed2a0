// The page's key routing: what each browser key delivers to the machine, and which keys the
// browser keeps for itself.
#include <gtest/gtest.h>

#include "machine/devices/acia.h"
#include "machine/machine_state.h"
#include "web/web_keys.h"

namespace {

struct KeyCase {
    WebKey key;
    bool taken;    // the page keeps the key from the browser
    int delivered; // what the keyboard register holds afterwards; 0: nothing
};

WebKey ctrl(const char* key) {
    WebKey k{key};
    k.ctrl = true;
    return k;
}

// AltGr as Windows reports it: Ctrl and Alt held, and the AltGraph state.
WebKey altGraph(const char* key) {
    WebKey k{key};
    k.ctrl = k.alt = k.altGraph = true;
    return k;
}

WebKey with(const char* key, bool WebKey::*modifier) {
    WebKey k{key};
    k.*modifier = true;
    return k;
}

const KeyCase CASES[] = {
    {{"a"}, true, 'a'},
    {with("A", &WebKey::shift), true, 'A'},
    {{" "}, true, ' '},
    {{"é"}, true, 0xE9},
    {{"ÿ"}, true, 0xFF},
    {{"€"}, true, 0}, // beyond Latin-1: taken, nothing typed
    {{"Enter"}, true, 0x0D},
    {{"Backspace"}, true, 0x08},
    {{"Tab"}, true, 0x09},
    {ctrl("a"), true, 0x01},
    {ctrl("Z"), true, 0x1A},
    {ctrl("v"), true, 0x16}, // as in the window: Ctrl+V types, Shift+Insert pastes
    {altGraph("@"), true, '@'},
    {{"ArrowUp"}, true, 0},
    {{"Shift"}, true, 0},
    {with("x", &WebKey::alt), false, 0},
    {with("v", &WebKey::meta), false, 0},
    {{"F5"}, false, 0},
    {{"F12"}, false, 0},
    {with("Insert", &WebKey::shift), false, 0},
    {{"Dead"}, false, 0},
};

TEST(WebKeys, EachKeyDeliversItsCharacterOrGoesToTheBrowser) {
    for (const KeyCase& c : CASES) {
        SCOPED_TRACE(c.key.key);
        resetMachine();
        EXPECT_EQ(routeWebKey(c.key), c.taken);
        EXPECT_EQ(int(machine.RDR), c.delivered);
    }
}

TEST(WebKeys, PauseStopsEscResetsAnyOtherKeyResumes) {
    resetMachine();
    ASSERT_TRUE(routeWebKey({"Pause"}));
    EXPECT_EQ(machine.paused, 1);
    // The browser's keys leave the pause alone; a key for the machine ends it.
    EXPECT_FALSE(routeWebKey(with("r", &WebKey::alt)));
    EXPECT_EQ(machine.paused, 1);
    ASSERT_TRUE(routeWebKey({"b"}));
    EXPECT_EQ(machine.paused, 0);
    EXPECT_EQ(machine.RDR, uint32_t('b'));

    // Esc forgets the keys typed ahead, then replaces the unread one.
    typeKey('c');
    ASSERT_EQ(pasteRemaining(), 1u);
    machine.cpu.PC = 0x1234;
    ASSERT_TRUE(routeWebKey({"Escape"}));
    EXPECT_EQ(pasteRemaining(), 0u);
    EXPECT_EQ(machine.RDR, uint32_t(ESC_KEY));
    EXPECT_NE(machine.cpu.PC, 0x1234); // the processor went through its reset
}

TEST(WebKeys, KeysTypedAheadWaitForTheProgram) {
    resetMachine();
    for (const char* key : {"a", "b", "c"})
        routeWebKey({key});
    EXPECT_EQ(machine.RDR, uint32_t('a'));
    EXPECT_EQ(pasteRemaining(), 2u);
}

TEST(WebKeys, AMachineSwitchedOffTakesNoCharacterAndStaysPaused) {
    resetMachine();
    machine.poweredOn = 0;
    machine.paused = 1;
    EXPECT_TRUE(routeWebKey({"a"}));
    EXPECT_EQ(machine.RDR, 0u);
    EXPECT_EQ(machine.paused, 1);
}

} // namespace
