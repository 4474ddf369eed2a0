/*
 * Keeps Qt's French translator in step with the language setting; a call does nothing without an
 * application object or when the installed state already matches, so it may be repeated freely.
 */
#include "host/base/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "machine/machine_state.h"

void applyToolkitLanguage() {
    static QTranslator* french = nullptr;
    static bool installed = false;
    if (!QCoreApplication::instance()) return;
    const bool wanted = machine.settings.language == 0;
    if (wanted == installed) return;
    if (wanted) {
        if (!french) {
            french = new QTranslator(QCoreApplication::instance());
            // Failure leaves installed false and french null, so the next call that wants French
            // tries the files again.
            if (!french->load(QStringLiteral("qtbase_fr"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                delete french;
                french = nullptr;
                return;
            }
        }
        installed = QCoreApplication::installTranslator(french);
    } else {
        QCoreApplication::removeTranslator(french);
        installed = false;
    }
}
