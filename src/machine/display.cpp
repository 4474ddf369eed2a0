/*
 * Sets the text colours and hands whole frames to the host, either blank grey or after a pass over
 * the character rows.
 */
#include "machine/display.h"

#include <algorithm>

#include "machine/devices/crtc6845.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"

namespace {
constexpr uint32_t CELL_BACKGROUND = 0x202030;
constexpr uint32_t STARTUP_GREY = 0x202020;
} // namespace

void setPalette() {
    uint32_t normal = 0xFFFFFF;
    uint32_t second = 0xBFBFBF;
    switch (machine.settings.displayColor) {
    case 0:
        normal = 0x00FF00;
        second = 0x00BF00;
        break;
    case 2: normal = 0xFFDF00; break;
    default: break; // white, whatever the value
    }
    machine.palette[0] = CELL_BACKGROUND;
    machine.palette[1] = normal;
    machine.palette[2] = second;
}

void clearAndPresent() {
    std::fill(std::begin(machine.frameBuffer), std::end(machine.frameBuffer), STARTUP_GREY);
    // The fill overwrote the rows' pixels, so their recorded pictures no longer hold and
    // renderRowIfChanged must draw them again.
    invalidateRowPictures();
    presentFrame();
}

void redrawAndPresent() {
    // renderRow makes no comparison with the last picture, so unchanged rows are drawn too.
    for (int row = 0; row < rowsPerFrame(); ++row)
        renderRow(row);
    presentFrame();
}
