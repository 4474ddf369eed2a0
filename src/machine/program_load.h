// A program put into bank 0 RAM after the cold start by the programs' --load option: a raw
// binary at an address (FILE@ADDR), or an S-record, Intel HEX or K7 file at its own
// addresses (FILE alone).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProgramLoad {
    std::string path;
    unsigned address = 0;
    bool ownAddresses = false; // an S-record, Intel HEX or K7 file, loaded where it says
};

// "FILE@NAME": a symbol of the debugger's files (with an offset, perhaps), which the program
// works out once they are loaded; a name that reads as hex too ("ABC") falls back on it when
// no symbol has that name.
struct LoadAddressName {
    std::string name; // empty: the address was hex
    bool alsoHex = false;
};

// Bytes ready for program RAM, each run at its address.
struct LoadedBytes {
    unsigned address = 0;
    std::vector<uint8_t> bytes;
};

// "FILE@ADDR" (ADDR 1 to 4 hex digits, after $ or 0x if you like, or a name for the program
// to look up) or a FILE whose format holds its addresses. False with the reason, which names the
// option as "--load".
bool parseProgramLoad(const std::string& text, ProgramLoad& load, std::string& error);
// The same, taking a name for ADDR too (given back in `name`).
bool parseProgramLoad(const std::string& text, ProgramLoad& load, LoadAddressName& name,
                      std::string& error);
// Reads the file and checks that every byte lands in $0000-$3FFF or $8000-$DFFF, before
// anything is written; a file too large for that is never read whole.
bool readProgramLoad(const ProgramLoad& load, std::vector<LoadedBytes>& out, std::string& error);
// Writes the bytes into bank 0 RAM.
void placeLoadedBytes(const std::vector<LoadedBytes>& loaded);
