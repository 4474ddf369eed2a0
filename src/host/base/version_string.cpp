/*
 * Turns a compiler's build date into a dotted year, month and day, for the machine's version field
 * or a caller's own buffer.
 */
#include "host/base/version_string.h"

#include <cstdio>
#include <cstring>

#include "machine/machine_state.h"

void formatVersionString(const char* compilerDate, char out[11]) {
    static const char MONTHS[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char month[4] = {compilerDate[0], compilerDate[1], compilerDate[2], 0};
    const char* found = std::strstr(MONTHS, month);
    // The names are three letters long, so Mar at offset 6 gives 6 / 3 + 1 = 3; a month that is
    // not found counts as January.
    const int monthNumber = found ? int(found - MONTHS) / 3 + 1 : 1;
    char day[3] = {compilerDate[4], compilerDate[5], 0};
    if (day[0] < '0') day[0] = '0';
    const char tens = char('0' + monthNumber / 10), units = char('0' + monthNumber % 10);
    std::snprintf(out, 11, "%.4s.%c%c.%s", compilerDate + 7, tens, units, day);
}

void buildVersionString() {
    formatVersionString(__DATE__, machine.versionString);
}
