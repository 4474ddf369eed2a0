// The about dialog: version, description, the web page button, credit and licence.
#pragma once

class QDialog;
class QWidget;

// Runs the modal dialog over `owner` (the main window, or none yet) and returns when it closes.
void showAboutDialog(QWidget* owner);
// The web page the button opens (a build setting).
const char* webPageAddress();
// The README shipped with the program, in a window of ours: what the web page button shows
// when no browser opens. Over a modal dialog (`over`) it belongs to it until it closes.
QDialog* showReadmeWindow(QWidget* over);
