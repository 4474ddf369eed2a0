/*
 * Shows the program's help, one heading and one fixed-pitch block per section, in a single
 * modeless window. The text is built as HTML each time the texts are set: at the end of the
 * constructor, at each later opening and after a change of language.
 */
#include "host/help_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "host/qt_text.h"
#include "settings/text_ids.h"
#include "settings/help_text.h"

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
    version = new QLabel(this);
    browser = new QTextBrowser(this);
    // A clicked link must not make the browser load another page in place of the help.
    browser->setOpenLinks(false);
    close = new QPushButton(this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Wide enough for the longest line of the fixed-pitch tables.
    const QFontMetrics fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Room for 86 characters across and 30 lines down, before the browser has to scroll.
    browser->setMinimumSize(fixed.horizontalAdvance(QString(86, 'x')), fixed.height() * 30);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(browser, 1);
    layout->addLayout(buttonRow);
    setTexts();
}

void HelpWindow::setTexts() {
    setWindowTitle(qtText(TEXT_HELP_CAPTION));
    version->setText(QString::fromUtf8(helpVersionLine().c_str()));
    const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QString html;
    for (const HelpSection& section : helpSections()) {
        html += QStringLiteral("<h3>%1</h3>")
                    .arg(QString::fromUtf8(section.heading.c_str()).toHtmlEscaped());
        // Both values go into one arg call, so a "%1" inside the help text is not taken for a
        // placeholder. Escaping keeps < and & as plain characters, and pre keeps the spacing of
        // the tables.
        html += QStringLiteral("<pre style=\"font-family:'%1'\">%2</pre>")
                    .arg(fixedFamily, QString::fromUtf8(section.body.c_str()).toHtmlEscaped());
    }
    browser->setHtml(html);
    close->setText(qtText(TEXT_HELP_CLOSE));
}

namespace {
QPointer<HelpWindow> window; // the one help window, once made
} // namespace

// Closing only hides the window, so the next call reuses it; the owner counts only when one is
// made.
HelpWindow* showHelpWindow(QWidget* owner) {
    if (!window) {
        window = new HelpWindow(owner);
    } else {
        window->setTexts();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void refreshHelpWindowTexts() {
    if (window) window->setTexts();
}
