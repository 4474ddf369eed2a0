#include "host/window/display_output.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "frontend/picture_fit.h"
#include "host/base/qt_text.h"
#include "host/window/display_widget.h"
#include "host/window/main_window.h"
#include "host/window/screen_accessible.h"
#include "host/window/status_parts.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {
bool displayReady = false;
// The frame as last handed to the window. Most frames repeat the one before (a monitor
// waiting for a key); comparing costs far less than repainting the stretched picture. At
// the end of an emulated frame the renderer's own account replaces the comparison.
std::vector<uint32_t> shownFrame;

// Full screen is the window manager's to grant. Where none runs (a bare X server), the
// window covers the screen itself and takes its own size back afterwards.
constexpr int WINDOW_MANAGER_GRACE_MS = 300;
QRect windowedGeometry;
bool coveringByItself = false;

void coverScreenUnlessManaged() {
    if (!mainWindow || !machine.fullScreen) return;
    QScreen* screen = mainWindow->screen();
    if (!screen || mainWindow->geometry() == screen->geometry()) return;
    coveringByItself = true;
    mainWindow->setGeometry(screen->geometry());
}
} // namespace

void measureFrameInsets() {
    if (!mainWindow) return;
    mainWindow->ensurePolished();
    machine.frameInsetX = 0;
    machine.frameInsetTop = mainWindow->menuBar()->sizeHint().height();
    machine.frameInsetBottom = mainWindow->statusParts()->sizeHint().height();
}

void applyZoomToWindow() {
    if (!mainWindow) return;
    const Settings& s = machine.settings;
    int widthPercent = s.windowWidthPercent, heightPercent = s.windowHeightPercent;
    // Never larger than the screen can show, the window manager's frame included: a window
    // that big hides its own status bar.
    if (QScreen* screen = mainWindow->screen()) {
        const QRect available = screen->availableGeometry();
        const QRect outer = mainWindow->frameGeometry(), inner = mainWindow->geometry();
        const ZoomFit fit = fitZoomToScreen(
            widthPercent, heightPercent, 2 * machine.frameInsetX + outer.width() - inner.width(),
            machine.frameInsetTop + machine.frameInsetBottom + outer.height() - inner.height(),
            available.width(), available.height());
        if (fit.capped) {
            widthPercent = fit.widthPercent;
            heightPercent = fit.heightPercent;
            postStatusMessage(
                textWithNumber(TEXT_ZOOM_CAPPED, std::max(widthPercent, heightPercent)));
        }
    }
    const int width = (widthPercent * FRAME_WIDTH + 50) / 100 + 2 * machine.frameInsetX;
    const int height =
        (heightPercent * FRAME_HEIGHT + 25) / 50 + machine.frameInsetTop + machine.frameInsetBottom;
    // A zero width is taken as typed, but the toolkit hides a window with an empty side, which
    // would leave the machine running with no window to reach: one pixel keeps it shown.
    mainWindow->resize(std::max(width, 1), std::max(height, 1));
}

void setFullScreen(int on) {
    on = on ? 1 : 0;
    if (!mainWindow || on == machine.fullScreen) return;
    machine.fullScreen = on;
    if (on) {
        mainWindow->showNormal();
        windowedGeometry = mainWindow->geometry();
        mainWindow->statusParts()->hide();
        mainWindow->menuBar()->hide();
        mainWindow->showFullScreen();
        QTimer::singleShot(WINDOW_MANAGER_GRACE_MS, mainWindow, coverScreenUnlessManaged);
        // The way out, where the user looks for it.
        mainWindow->display()->showHint(qtText(TEXT_FULL_SCREEN_HINT), FULL_SCREEN_HINT_MS);
    } else {
        mainWindow->menuBar()->show();
        mainWindow->statusParts()->show();
        mainWindow->showNormal();
        if (coveringByItself) mainWindow->setGeometry(windowedGeometry);
        coveringByItself = false;
        // Nothing wrote the bar while it was hidden, and a paused machine writes no frames.
        refreshStatusBar();
    }
}

void initDisplay() {
    shownFrame.assign(FRAME_WIDTH * FRAME_HEIGHT, 0);
    displayReady = true;
    // Painted once whatever the FrameBuffer holds, so the first present is never skipped.
    if (mainWindow) mainWindow->display()->update();
}

void releaseDisplay() {
    displayReady = false;
}

void presentFrameToWindow() {
    if (!displayReady || !mainWindow) return;
    if (machine.presentingRenderedFrame) {
        // The end of an emulated frame: only the renderer has written the frame since the
        // last present, and it says which lines; most frames it redrew nothing.
        const int top = machine.drawnTop, bottom = machine.drawnBottom;
        if (top >= bottom) return;
        std::memcpy(shownFrame.data() + top * FRAME_WIDTH, machine.frameBuffer + top * FRAME_WIDTH,
                    size_t(bottom - top) * FRAME_WIDTH * sizeof machine.frameBuffer[0]);
    } else {
        constexpr size_t bytes = sizeof machine.frameBuffer;
        if (std::memcmp(shownFrame.data(), machine.frameBuffer, bytes) == 0) return;
        std::memcpy(shownFrame.data(), machine.frameBuffer, bytes);
    }
    // Exposures and resizes repaint by themselves from the FrameBuffer; only a changed
    // picture needs asking for.
    mainWindow->display()->update();
    // A changed picture may be changed text: screen readers hear of it.
    noteScreenTextChanges(mainWindow->display());
}

void repaintPicture() {
    if (displayReady && mainWindow) mainWindow->display()->update();
}

int measureMainWindow(int* outerWidth, int* outerHeight) {
    if (!mainWindow) return -1;
    const bool restored =
        !(mainWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    QSize size = mainWindow->size();
    if (!restored && mainWindow->normalGeometry().isValid())
        size = mainWindow->normalGeometry().size();
    // Full screen counts at the size the window had before it, whoever made it cover the
    // screen.
    if (machine.fullScreen && windowedGeometry.isValid()) size = windowedGeometry.size();
    *outerWidth = size.width();
    *outerHeight = size.height();
    return 0;
}
