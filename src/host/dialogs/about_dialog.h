// The about dialog: version, description, the web page button, credit and licence.
#pragma once

class QWidget;

// Runs the modal dialog over `owner` (the main window, or none yet) and returns when it closes.
void showAboutDialog(QWidget* owner);
// The web page the button opens (a build setting).
const char* webPageAddress();
