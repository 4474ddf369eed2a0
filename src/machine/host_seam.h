// The channels from the machine to the user: pause, notifications, status bar, and the
// presentation of the frame. They go through machine.host (host_hooks.h).
#pragma once

#include <string>

// Sets every hook back to its quiet default: nothing shown, every file choice cancelled,
// no window.
void installQuietHost();

// Pauses (1) or resumes (0); does nothing while the debugger window is open.
void setPaused(int on);
// Queues notification `code` (a text number) for the host to show later.
void postNotice(int code);
// Rewrites the status bar unless in full-screen mode.
void refreshStatusBar();
// A passing note in the status bar (host_hooks.h's showStatusMessage).
void postStatusMessage(const std::string& text);
// Text `n` of the table in the current language with its "%d" replaced by `number`.
std::string textWithNumber(int n, long long number);
// Copies the FrameBuffer to the screen through the host.
void presentFrame();
// The text of status bar part 0..3 as the machine state has it now.
std::string statusBarText(int part);
