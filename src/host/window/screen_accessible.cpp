/*
 * Gives assistive tools the emulated screen as one string of fixed-length rows, so that offsets
 * and cells convert by plain arithmetic. Qt gets the interface from a factory, and each query for
 * text or caret reads the machine's screen afresh. Apart from that, the frame code reports changes
 * by comparing the screen with what was last sent. Queries and events share the same two helpers,
 * so their offsets agree.
 */
#include "host/window/screen_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>

#include "headless/screen_text.h"
#include "host/base/qt_text.h"
#include "host/window/display_widget.h"
#include "texts/text_ids.h"

namespace {
constexpr int COLUMNS = 80;
// Row 2, column 5 is offset 2 * 81 + 5 = 167; dividing by 81 gives back row 2, remainder 5.
constexpr int LINE = COLUMNS + 1; // each row and its line feed

// Every row at its full 80 columns, so offset row * 81 + column is that cell.
QString currentScreenText() {
    QString text;
    for (const std::string& row : screenLines()) {
        QString line = QString::fromUtf8(row.c_str());
        // Short rows are padded and long ones cut; either would otherwise shift the offsets of all
        // later rows.
        line = line.leftJustified(COLUMNS, ' ', true);
        text += line + '\n';
    }
    return text;
}

// Without a cursor to report, the caret stands at offset 0.
int currentCursorOffset() {
    int row = 0, column = 0;
    return screenCursor(row, column) ? row * LINE + column : 0;
}

class ScreenAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ScreenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Terminal) {}

    // Qt finds the text interface through this cast; without it, only the name and the value would
    // offer the screen.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return qtText(TEXT_SCREEN_ACCESSIBLE_NAME);
        if (kind == QAccessible::Value) return currentScreenText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.focusable = true;
        return s;
    }

    // The text interface: read only, one caret, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return currentCursorOffset(); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = currentScreenText();
        start = std::clamp(start, 0, int(all.size()));
        // A negative end means the end of the text, and an end before start gives an empty string.
        // With 25 rows (2025 characters), 2000 to 5000 gives the last 25.
        end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(currentScreenText().size()); }
    QRect characterRect(int offset) const override {
        // Where the cell is drawn in the picture, in screen coordinates.
        const auto* picture = static_cast<const DisplayWidget*>(widget());
        const QRectF area = picture->pictureArea();
        // At least 1, so an empty screen does not divide by zero.
        const int rows = std::max(1, int(screenLines().size()));
        const int row = offset / LINE, column = offset % LINE;
        // For a 640 x 400 area at the origin and 25 rows, offset 167 is the cell at x 40, y 32, 8
        // wide and 16 high. A line feed counts as column 80, just right of the picture.
        const QRectF cell(area.x() + area.width() * column / COLUMNS,
                          area.y() + area.height() * row / rows, area.width() / COLUMNS,
                          area.height() / rows);
        return QRect(picture->mapToGlobal(cell.topLeft().toPoint()), cell.size().toSize());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const auto* picture = static_cast<const DisplayWidget*>(widget());
        const QRectF area = picture->pictureArea();
        const QPointF at = picture->mapFromGlobal(point);
        // Points in the border around the picture belong to no character.
        if (!area.contains(at)) return -1;
        const int rows = std::max(1, int(screenLines().size()));
        // The reverse of characterRect: in the same 640 x 400 area, point (43, 40) gives column 5
        // and row 2, so offset 167.
        const int column = int((at.x() - area.x()) * COLUMNS / area.width());
        const int row = int((at.y() - area.y()) * rows / area.height());
        return row * LINE + column;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
};

// The class name is checked before the cast, and the text interface relies on it when it casts its
// widget to DisplayWidget. Null leaves other objects to Qt's remaining factories.
QAccessibleInterface* screenFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("DisplayWidget") && object && object->isWidgetType())
        return new ScreenAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

QString shownText;
int shownCursor = -1;
ScreenNews sent;
// Becomes null when the widget is destroyed, so a new one at the same address is not taken for it.
QPointer<QWidget> shownFor;
} // namespace

void installScreenAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(screenFactory);
}

void noteScreenTextChanges(QWidget* picture) {
    if (!picture) return;
    const QString text = currentScreenText();
    const int cursor = currentCursorOffset();
    // A different picture has been told nothing yet. The cursor value -1 matches no real offset,
    // so its caret is sent even when it is at 0.
    if (shownFor != picture) {
        shownFor = picture;
        shownText.clear();
        shownCursor = -1;
    }
    // The whole text is sent as replaced from offset 0. It goes before the caret, whose offset
    // then refers to text already announced.
    if (text != shownText) {
        QAccessibleTextUpdateEvent event(picture, 0, shownText, text);
        QAccessible::updateAccessibility(&event);
        shownText = text;
        ++sent.textUpdates;
    }
    if (cursor != shownCursor) {
        QAccessibleTextCursorEvent event(picture, cursor);
        QAccessible::updateAccessibility(&event);
        shownCursor = cursor;
        ++sent.caretMoves;
    }
}

ScreenNews screenNewsSent() {
    return sent;
}
