#include "host/commands/warp_control.h"

#include <QElapsedTimer>
#include <cstdio>

#include "host/base/qt_text.h"
#include "host/commands/menus.h"
#include "host/window/main_window.h"
#include "host/window/status_parts.h"
#include "machine/audio_pump.h"
#include "machine/machine_state.h"
#include "machine/warp.h"
#include "frontend/command_table.h"
#include "texts/text_ids.h"

namespace {
// Host time one tick may take: the rest of the event loop (input, painting) runs between
// ticks, so the window answers within about this long.
constexpr qint64 TICK_BUDGET_NS = 10'000'000;
// How often the speed shown is measured again.
constexpr qint64 SPEED_PERIOD_NS = 500'000'000;

bool warp = false;
QElapsedTimer speedClock;
long long speedCycles = 0;

void showSpeed(const QString& text) {
    if (mainWindow && !machine.fullScreen && !statusNoteShown())
        mainWindow->statusParts()->setPartText(StatusParts::NOTE_PART, text);
}

QString speedText(double speed) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", speed);
    return qtText(TEXT_STATUS_WARP).replace(QStringLiteral("%.1f"), QString::fromLatin1(number));
}
} // namespace

bool warpOn() {
    return warp;
}

void setWarp(bool on) {
    warp = on;
    speedCycles = 0;
    speedClock.start();
    checkCommandItem(COMMAND_WARP, on);
    showSpeed(on ? speedText(0) : QString());
}

void toggleWarp() {
    setWarp(!warp);
}

void machineTick() {
    if (!warp) {
        audioPump();
        return;
    }
    QElapsedTimer tick;
    tick.start();
    speedCycles += warpTick([&tick] { return tick.nsecsElapsed() < TICK_BUDGET_NS; });
    const qint64 elapsed = speedClock.nsecsElapsed();
    if (elapsed >= SPEED_PERIOD_NS) {
        showSpeed(speedText(warpSpeed(speedCycles, double(elapsed) / 1e9)));
        speedCycles = 0;
        speedClock.start();
    }
}
