// The text table's entries as Qt strings (the table is UTF-8).
#pragma once

#include <QString>

#include "settings/text_ids.h"
#include "settings/texts.h"

inline QString dialogText(int n) {
    return QString::fromUtf8(textOf(n));
}
