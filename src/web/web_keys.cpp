#include "web/web_keys.h"

#include "formats/latin1_text.h"
#include "machine/devices/acia.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"

namespace {

bool isFunctionKey(const std::string& key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return false;
    for (size_t i = 1; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

// As the window's pause command: a machine that is off stays paused.
void setPausedByUser(int on) {
    if (!on && !machine.poweredOn) return;
    setPaused(on);
}

} // namespace

int webKeyCharacter(const WebKey& key) {
    const std::string& k = key.key;
    if (key.ctrl && !key.altGraph && k.size() == 1) {
        const char c = k[0];
        if (c >= 'a' && c <= 'z') return c - 'a' + 1;
        if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    }
    if (k == "Enter") return 0x0D;
    if (k == "Backspace") return 0x08;
    if (k == "Tab") return 0x09;
    if (k == "Escape") return ESC_KEY;
    // Named keys ("ArrowUp", "Shift") are longer than any one character's UTF-8.
    if (k.empty() || k.size() > 4) return -1;
    std::string latin1;
    size_t outside = 0;
    if (!latin1FromUtf8(k, latin1, outside) || outside != 0 || latin1.size() != 1) return -1;
    return static_cast<unsigned char>(latin1[0]);
}

bool routeWebKey(const WebKey& key) {
    if ((key.alt && !key.altGraph) || key.meta) return false;
    if (key.key == "Pause") {
        setPausedByUser(1);
        return true;
    }
    if (key.key == "Escape") {
        // The reset forgets what was typed ahead; Esc then replaces any unread key.
        pressEscape();
        return true;
    }
    if (key.key == "Dead") return false;
    setPausedByUser(0);
    if (isFunctionKey(key.key)) return false;
    if (key.key == "Insert" && key.shift) return false;
    const int c = webKeyCharacter(key);
    // A machine that is off takes no characters: one typed on the black screen would wait in
    // the keyboard register and appear at the next power-on.
    if (c > 0 && machine.poweredOn) typeKey(c);
    return true;
}
