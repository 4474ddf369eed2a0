#include "host/base/settings_files.h"

#include <cstdio>

#include <QFile>
#include <QSettings>

#include "support/regular_file.h"

bool settingsFileSafe(const std::string& path) {
    if (!pathExists(path)) return true;
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) return false;
    std::fclose(file);
    return size <= SETTINGS_FILE_LIMIT;
}

std::string toolkitSettingsPath(const std::string& folder) {
    // What QSettings makes of the user scope and the organisation "QtProject".
    return folder + "QtProject.conf";
}

void keepToolkitSettingsIn(const std::string& folder) {
    // No file can be made under /dev/null: reading finds nothing and writing fails at once.
    // The toolkit adds the separator itself.
    QString where = settingsFileSafe(toolkitSettingsPath(folder))
                        ? QFile::decodeName(folder.c_str())
                        : QStringLiteral("/dev/null");
    if (where.size() > 1 && where.endsWith(QLatin1Char('/'))) where.chop(1);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, where);
}
