/*
 * Shows the files on the tape in a list under two status lines and keeps them in step with the
 * machine. A refresh takes a snapshot of the tape and rebuilds the list from it, and a timer asks
 * for another once the tape's state differs from that snapshot. Winding and rewinding refresh at
 * once, without waiting for the timer. Writing the texts ends in a refresh too, which is how a new
 * window gets its first contents.
 */
#include "host/dialogs/tape_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "host/base/qt_text.h"
#include "machine/media_change.h"
#include "texts/text_ids.h"

namespace {
// Often enough to see a load go by, seldom enough to cost nothing.
constexpr int FOLLOW_MS = 250;
// Same order as the cells refresh gives each row; the right alignment of column 4, the position,
// counts on it.
constexpr int COLUMNS[] = {TEXT_TAPE_COLUMN_NAME, TEXT_TAPE_COLUMN_KIND, TEXT_TAPE_COLUMN_START,
                           TEXT_TAPE_COLUMN_END, TEXT_TAPE_COLUMN_POSITION};

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.c_str());
}
} // namespace

TapeWindow::TapeWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("tapeWindow");
    tape = new QLabel(this);
    tape->setTextInteractionFlags(Qt::TextSelectableByMouse);
    counter = new QLabel(this);
    counter->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    files = new QTreeWidget(this);
    files->setColumnCount(int(std::size(COLUMNS)));
    files->setRootIsDecorated(false);
    files->setUniformRowHeights(true);
    files->setSelectionMode(QAbstractItemView::SingleSelection);
    files->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    files->setMinimumWidth(560);
    hint = new QLabel(this);
    rewind = new QPushButton(this);
    closeButton = new QPushButton(this);
    closeButton->setDefault(true);

    connect(files, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The row number is an index into view, the snapshot on screen, because refresh adds its
        // rows in order. It is taken first, since refresh deletes item.
        windTapeToRow(view, files->indexOfTopLevelItem(item));
        refresh();
    });
    connect(rewind, &QPushButton::clicked, this, [this] {
        rewindTape();
        refresh();
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    follower.setInterval(FOLLOW_MS);
    connect(&follower, &QTimer::timeout, this, &TapeWindow::followMachine);
    follower.start();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rewind);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tape);
    layout->addWidget(counter);
    layout->addWidget(files, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    setTexts();
}

void TapeWindow::setTexts() {
    setWindowTitle(qtText(TEXT_TAPE_WINDOW_CAPTION));
    QStringList headers;
    for (int column : COLUMNS)
        headers << qtText(column);
    files->setHeaderLabels(headers);
    hint->setText(qtText(TEXT_TAPE_DOUBLE_CLICK));
    rewind->setText(qtText(TEXT_MENU_REWIND_TAPE));
    closeButton->setText(qtText(TEXT_HELP_CLOSE));
    refresh();
}

void TapeWindow::refresh() {
    // Taken before the view, so a change between the two calls still shows as a difference at the
    // next tick.
    shown = tapeWatch();
    view = tapeWindowView();
    tape->setText(utf8(view.tape));
    counter->setText(utf8(view.counter));
    files->clear();
    for (const TapeWindowRow& row : view.rows) {
        auto* item = new QTreeWidgetItem(files, {utf8(row.name), utf8(row.kind), utf8(row.start),
                                                 utf8(row.end), utf8(row.position)});
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The file under the head is the one marked.
    if (view.current >= 0) {
        // A negative current leaves no row marked; otherwise it counts the rows of the view from
        // 0.
        QTreeWidgetItem* current = files->topLevelItem(view.current);
        files->setCurrentItem(current);
        QFont bold = current->font(0);
        bold.setBold(true);
        for (int column = 0; column < files->columnCount(); ++column)
            current->setFont(column, bold);
    }
    // Done after the bold is set, as bold text can need a wider column.
    for (int column = 0; column < files->columnCount(); ++column)
        files->resizeColumnToContents(column);
    rewind->setEnabled(view.loaded);
}

// A hidden window is left stale; showTapeWindow brings it up to date through setTexts.
void TapeWindow::followMachine() {
    if (isVisible() && tapeWatch() != shown) refresh();
}

namespace {
QPointer<TapeWindow> window; // the one tape window, once made
} // namespace

// Closing only hides the window, so a later call finds it again and does not use its owner
// argument. If the owner has deleted it, the QPointer is null and a new one is made, whose
// constructor writes the texts itself.
TapeWindow* showTapeWindow(QWidget* owner) {
    if (!window)
        window = new TapeWindow(owner);
    else
        window->setTexts();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void refreshTapeWindowTexts() {
    if (window) window->setTexts();
}
