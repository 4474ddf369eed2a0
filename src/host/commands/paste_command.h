// Paste (9030, Shift+Insert): the clipboard's text typed into the machine as fast as the
// program reads it (machine/paste_queue.h); Esc stops it.
#pragma once

void pasteClipboard();
