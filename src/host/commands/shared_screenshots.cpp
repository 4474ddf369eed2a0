/*
 * Builds one line-doubled picture from the frame buffer and sends it either to the clipboard or,
 * encoded as PNG, to a file. Both outputs start from screenPicture, so they share its size and
 * layout.
 */
#include "host/commands/shared_screenshots.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <cstring>

#include "host/window/notices.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "settings/current_texts.h"
#include "support/atomic_write.h"
#include "texts/text_ids.h"

QImage screenPicture() {
    QImage picture(FRAME_WIDTH, 2 * FRAME_HEIGHT, QImage::Format_RGB32);
    for (int y = 0; y < 2 * FRAME_HEIGHT; ++y)
        std::memcpy(picture.scanLine(y), machine.frameBuffer + (y / 2) * FRAME_WIDTH,
                    FRAME_WIDTH * sizeof(uint32_t));
    return picture;
}

void copyScreen() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        clipboardErrorBox();
        return;
    }
    clipboard->setImage(screenPicture());
    postStatusMessage(textOf(TEXT_SCREEN_COPIED));
}

bool isPngPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind(PATH_SEPARATOR);
    // A dot before the last separator belongs to a folder name, not to an extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return QString::fromStdString(path.substr(dot))
               .compare(QStringLiteral(".png"), Qt::CaseInsensitive) == 0;
}

int writeScreenshotPng(const std::string& path) {
    // Encoding into memory first lets a failed encode return -1 before the file is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!screenPicture().save(&buffer, "PNG")) return -1;
    return writeFileAtomically(path, bytes.constData(), size_t(bytes.size())) ? 0 : -1;
}
