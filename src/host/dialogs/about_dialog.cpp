#include "host/dialogs/about_dialog.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <string>

#include "host/base/data_dir.h"
#include "host/base/qt_text.h"
#include "host/window/main_window.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {
QPointer<QDialog> readmeWindow;
} // namespace

QDialog* showReadmeWindow(QWidget* over) {
    if (!readmeWindow) {
        auto* window = new QDialog(over, Qt::Window);
        window->setObjectName("readmeWindow");
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(window);
        auto* text = new QTextBrowser(window);
        text->setObjectName("readmeText");
        text->setOpenExternalLinks(false);
        QFile file(QFile::decodeName((shippedDataDir() + "/README.md").c_str()));
        if (file.open(QIODevice::ReadOnly))
            text->setMarkdown(QString::fromUtf8(file.readAll()));
        else
            text->setPlainText(QString::fromUtf8(webPageAddress()));
        layout->addWidget(text);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        buttons->button(QDialogButtonBox::Close)->setText(qtText(TEXT_HELP_CLOSE));
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
        layout->addWidget(buttons);
        window->resize(760, 640);
        readmeWindow = window;
    }
    readmeWindow->setWindowTitle(QStringLiteral("QORVA - README"));
    // Opened over a modal dialog it is that dialog's own window, so it takes input; when the
    // dialog closes it stays, under the main window.
    if (over && readmeWindow->parentWidget() != over) readmeWindow->setParent(over, Qt::Window);
    if (auto* dialog = qobject_cast<QDialog*>(over))
        QObject::connect(dialog, &QDialog::finished, readmeWindow, [] {
            if (!readmeWindow) return;
            readmeWindow->setParent(mainWindow, Qt::Window);
            readmeWindow->show();
        });
    readmeWindow->show();
    readmeWindow->raise();
    return readmeWindow;
}

const char* webPageAddress() {
    // Until the project has a web page of its own, the README shipped with the program.
    static const std::string address = QORVA_WEB_PAGE[0] != '\0'
                                           ? std::string(QORVA_WEB_PAGE)
                                           : "file://" + shippedDataDir() + "/README.md";
    return address.c_str();
}

void showAboutDialog(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setObjectName("aboutDialog");
    dialog.setWindowTitle(qtText(TEXT_ABOUT_CAPTION));
    auto* layout = new QVBoxLayout(&dialog);

    auto* upper = new QGroupBox(qtTextWith(TEXT_ABOUT_VERSION, machine.versionString), &dialog);
    upper->setObjectName("versionBox");
    upper->setAlignment(Qt::AlignHCenter);
    auto* upperLayout = new QVBoxLayout(upper);
    auto* description = new QLabel(qtText(TEXT_ABOUT_DESCRIPTION), upper);
    description->setAlignment(Qt::AlignCenter);
    auto* webPage = new QPushButton(qtText(TEXT_ABOUT_WEB_PAGE), upper);
    webPage->setObjectName("webPageButton");
    webPage->setAutoDefault(false);
    // The desktop's URL handler; where none opens it (no browser), the README shipped with the
    // program is shown in a window of ours instead.
    QObject::connect(webPage, &QPushButton::clicked, &dialog, [&dialog] {
        if (!QDesktopServices::openUrl(QUrl(QString::fromUtf8(webPageAddress()))))
            showReadmeWindow(&dialog);
    });
    auto* credit = new QLabel(qtText(TEXT_ABOUT_AUTHORS), upper);
    credit->setAlignment(Qt::AlignCenter);
    upperLayout->addWidget(description);
    upperLayout->addWidget(webPage, 0, Qt::AlignHCenter);
    upperLayout->addWidget(credit);

    auto* lower = new QGroupBox(qtText(TEXT_ABOUT_LICENSE_TITLE), &dialog);
    auto* lowerLayout = new QVBoxLayout(lower);
    auto* licence = new QLabel(qtText(TEXT_ABOUT_LICENSE), lower);
    licence->setObjectName("licenceText");
    licence->setWordWrap(true);
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    licence->setContentsMargins(4, 4, 4, 4);
    // The terms are longer than the dialog is high: they scroll instead of being cut.
    auto* scroller = new QScrollArea(lower);
    scroller->setWidget(licence);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setMinimumHeight(220);
    lowerLayout->addWidget(scroller);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    layout->addWidget(upper);
    layout->addWidget(lower, 1);
    layout->addWidget(buttons);
    dialog.resize(600, 520);
    // Over a window on screen the toolkit centres the dialog itself; at a first start the
    // window is not shown yet and the dialog would open at the screen's corner.
    if (!owner || !owner->isVisible()) {
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = dialog.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            dialog.move(frame.topLeft());
        }
    }
    dialog.exec();
}
