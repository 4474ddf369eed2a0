// The version string: the build date as YYYY.MM.DD.
#pragma once

// Turns a compiler date "Mmm dd yyyy" (day blank-padded below 10) into "yyyy.mm.dd" in `out`.
void formatVersionString(const char* compilerDate, char out[11]);
// Fills machine.versionString from the date this program was built.
void buildVersionString();
