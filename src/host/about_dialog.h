// The about dialog: version, description, the web page button, credit and licence.
#pragma once

class QWidget;

// Runs the modal dialog over the main window and returns when it closes.
void showAboutDialog();
// The web page the button opens (a build setting).
const char* webPageAddress();
