// The emulated screen for screen readers: the picture area's accessible interface is a
// terminal whose text is the 80 x 25 characters the machine shows (headless/screen_text.h),
// with the MC6845 cursor as its caret, and every change of the text or the caret is sent to
// the accessibility bridge as the frames come.
#pragma once

class QWidget;

// Makes the picture area's accessible interface the screen's text. Once per program.
void installScreenAccessibility();
// After a new frame: tells the bridge when the text or the cursor changed.
void noteScreenTextChanges(QWidget* picture);

// How many changes of the text and of the caret were sent so far (the bridge itself may be
// off, and then drops them).
struct ScreenNews {
    int textUpdates = 0, caretMoves = 0;
};
ScreenNews screenNewsSent();
