/*
 * Hands the clipboard's text to startPaste as UTF-8 bytes; with no clipboard or empty text,
 * nothing starts.
 */
#include "host/commands/paste_command.h"

#include <QClipboard>
#include <QGuiApplication>

#include "machine/devices/acia.h"

void pasteClipboard() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    const QString text = clipboard->text();
    if (!text.isEmpty()) startPaste(text.toUtf8().toStdString());
}
