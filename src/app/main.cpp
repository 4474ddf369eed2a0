// qorva: the Goupil G3 emulator in its window.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QSocketNotifier>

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

// Ctrl-C in the terminal or a polite kill closes the window as its close box does, so the
// settings and a changed tape are saved. The handler only writes a byte; the event loop
// does the rest.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(signalPipe[1], &byte, 1);
}

void closeOnTerminationSignals(QObject* parent) {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        while (read(signalPipe[0], &byte, 1) > 0) {
        }
        requestClose();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
} // namespace

int main(int argc, char** argv) {
    // The command line is not used: everything comes from the settings file.
    qInstallMessageHandler(toolkitMessage);
    QApplication application(argc, argv);
    startingToolkit = false;
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("qorva");
    closeOnTerminationSignals(&application);

    if (!startProgram()) return 0;
    return QApplication::exec();
}
