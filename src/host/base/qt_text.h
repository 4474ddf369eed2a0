// The text table's UTF-8 texts as the toolkit's strings.
#pragma once

#include <QString>

#include "settings/current_texts.h"

inline QString qtText(const char* utf8) {
    return QString::fromUtf8(utf8);
}
// Text n of the table in the current language.
inline QString qtText(int n) {
    return QString::fromUtf8(textOf(n));
}
// Text n with its "%s" replaced by `value`.
inline QString qtTextWith(int n, const char* value) {
    return qtText(n).replace(QStringLiteral("%s"), QString::fromUtf8(value));
}
