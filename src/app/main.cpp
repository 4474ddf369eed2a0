// qorva: the Goupil G3 emulator in its window.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>

#include "host/base/data_dir.h"
#include "host/base/window_options.h"
#include "host/window/main_window.h"
#include "host/window/startup.h"

namespace {
constexpr int BAD_OPTION = 1;
constexpr int NO_WINDOW_SYSTEM = 2;

bool startingToolkit = true;
std::string toolkitLines; // what the toolkit says while it starts, shown after our own words

// Without a window system the toolkit ends the process with a fatal message of its own;
// say what happened in our words first, then the toolkit's details, and leave with a status
// instead of an abort.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!startingToolkit) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    toolkitLines += message.toLocal8Bit().constData();
    toolkitLines += '\n';
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "qorva: the window system cannot be opened (is DISPLAY or WAYLAND_DISPLAY "
                     "set?). Without a display, run qorva-headless --interactive.\n"
                     "The toolkit said:\n%s",
                     toolkitLines.c_str());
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
    // The command line is read before the toolkit starts, so --help, --version and a bad
    // option need no display.
    WindowOptions options;
    std::string error;
    if (!parseWindowOptions(argc, argv, options, error) ||
        (!options.help && !options.version && !readWindowOptionFiles(options, error))) {
        std::fprintf(stderr, "qorva: %s\n", error.c_str());
        return BAD_OPTION;
    }
    if (options.help) {
        std::fputs(windowUsage(shippedDataDir()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(windowVersion().c_str());
        return 0;
    }
    for (const std::string& word : options.ignored)
        std::fprintf(stderr,
                     "qorva: %s is ignored: one file is opened; name others with --rom, "
                     "--font, --tape or --load\n",
                     word.c_str());

    qInstallMessageHandler(toolkitMessage);
    QApplication application(argc, argv);
    startingToolkit = false;
    qInstallMessageHandler(nullptr);
    std::fputs(toolkitLines.c_str(), stderr);
    QApplication::setApplicationName("qorva");
    // Ties the window to its launcher, for the icon and the application menu.
    QGuiApplication::setDesktopFileName("org.qorva.Qorva");
    QIcon icon;
    for (const char* size : {"32x32", "64x64", "256x256"})
        icon.addFile(QString(":/icons/%1/apps/qorva.png").arg(size));
    QApplication::setWindowIcon(icon);
    closeOnTerminationSignals(&application);

    if (!startProgram(options)) return 0;
    return QApplication::exec();
}
