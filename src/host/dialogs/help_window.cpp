/*
 * Builds the help dialog from a version line and the sections helpSections() gives, set as one
 * HTML page in a fixed-pitch font. The constructor makes the controls once and setTexts() fills
 * them, so one routine serves the first showing and a later change of language. A guarded pointer
 * keeps the window between openings.
 */
#include "host/dialogs/help_window.h"

#include <algorithm>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "host/base/qt_text.h"
#include "frontend/help_text.h"
#include "texts/text_ids.h"

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
    version = new QLabel(this);
    browser = new QTextBrowser(this);
    // A click on a link leaves the page in place, so the help text can't be navigated away.
    browser->setOpenLinks(false);
    close = new QPushButton(this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    const QFontMetrics fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    browser->setMinimumHeight(fixed.height() * 30);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(browser, 1);
    layout->addLayout(buttonRow);
    // Last, as it writes into the label, browser and button made above.
    setTexts();
}

void HelpWindow::setTexts() {
    setWindowTitle(qtText(TEXT_HELP_CAPTION));
    version->setText(QString::fromUtf8(helpVersionLine().c_str()));
    // The tables in the desktop's fixed-pitch font at its own size, so that it can be measured.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics metrics(fixed);
    int widest = 0;
    QString html;
    for (const HelpSection& section : helpSections()) {
        const QString body = QString::fromUtf8(section.body.c_str());
        for (const QString& line : body.split('\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        html += QStringLiteral("<h3>%1</h3>")
                    .arg(QString::fromUtf8(section.heading.c_str()).toHtmlEscaped());
        // The body goes in last: a "%1" inside it would otherwise be filled by a later arg().
        html += QStringLiteral("<pre style=\"font-family:'%1'; font-size:%2pt\">%3</pre>")
                    .arg(fixed.family())
                    .arg(fixed.pointSizeF())
                    .arg(body.toHtmlEscaped());
    }
    browser->setHtml(html);
    // Wide enough for the longest table line beside the scroll bar: no line is cut.
    const int margins = 2 * int(browser->document()->documentMargin()) + 2 * browser->frameWidth();
    // For example, a widest line of 560 with margins of 10, a scroll bar of 15 and a character of
    // 8 gives 593 pixels.
    browser->setMinimumWidth(widest + margins + browser->verticalScrollBar()->sizeHint().width() +
                             metrics.averageCharWidth());
    close->setText(qtText(TEXT_HELP_CLOSE));
}

namespace {
QPointer<HelpWindow> window; // the one help window, once made
} // namespace

HelpWindow* showHelpWindow(QWidget* owner) {
    // Closing only hides the dialog, so it is reused; if its owner deletes it, the QPointer turns
    // null and a new one is made.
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
    // A hidden window is rewritten too; with none made, the constructor will set the texts later.
    if (window) window->setTexts();
}
