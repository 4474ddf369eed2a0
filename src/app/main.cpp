// qorva: the Goupil G3 emulator in its window.
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "host/main_window.h"
#include "host/startup.h"

namespace {
constexpr int NO_WINDOW_SYSTEM = 2;

bool startingToolkit = true;

// Without a window system the toolkit ends the process with a fatal message of its own;
// say what happened in our words and leave with a status instead of an abort.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg && startingToolkit) {
        std::fprintf(stderr,
                     "qorva: the window system cannot be opened (is DISPLAY or WAYLAND_DISPLAY "
                     "set?). Without a display, run qorva-headless --interactive.\n");
        std::_Exit(NO_WINDOW_SYSTEM);
    }
}
} // namespace

int main(int argc, char** argv) {
    // The command line is not used: everything comes from the settings file.
    qInstallMessageHandler(toolkitMessage);
    QApplication application(argc, argv);
    startingToolkit = false;
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("qorva");

    if (!startProgram()) return 0;
    return QApplication::exec();
}
