// Programs as files: Motorola S-records, Intel HEX and a binary file on a K7 tape, written
// by the assembler and read by the runners, each byte at its own address.
//
// A K7 binary file is the monitor's own: a header block (name 8 + extension 3, kind $02, the
// start address), data blocks each starting with their address and carrying up to 252
// bytes, and an end block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProgramSegment {
    uint16_t address = 0;
    std::vector<uint8_t> bytes; // never runs past $FFFF
};

struct ProgramFile {
    std::vector<ProgramSegment> segments; // in address order when written by us
    int start = -1;                       // entry (S9) or K7 start address; -1 when none
};

enum class ProgramFormat { Raw, SRecords, IntelHex, K7 };

constexpr uint8_t K7_KIND_BINARY = 0x02;
constexpr int K7_CHUNK = 252; // bytes of a binary data block after its address

// By the file name's extension, ignoring case: .s19 .s28 .s37 .srec .mot, .hex .ihx, .k7;
// anything else is a raw binary.
ProgramFormat programFormatOf(const std::string& path);

// Name for a tape header: upper case, characters outside '0'-'~' become blanks, 8 wide.
std::string k7Name(const std::string& name);

// `name` goes into the S0 record and, through k7Name, into the K7 header ("BIN" extension).
std::string writeSRecords(const ProgramFile& program, const std::string& name);
std::string writeIntelHex(const ProgramFile& program);
std::vector<uint8_t> writeK7Binary(const ProgramFile& program, const std::string& name);

// The words of the readers' reasons, English unless a front end gives its own (the user's
// language). A "%d" in a word takes a number (a line, a byte position), "%c" a record type.
enum ProgramWord : int {
    LINE,
    NOT_AN_S_RECORD,
    RECORD_LENGTH,
    BAD_CHECKSUM,
    UNKNOWN_S_TYPE,
    DATA_BEYOND_FFFF,
    START_BEYOND_FFFF,
    NO_S_RECORDS,
    NOT_A_HEX_RECORD,
    ADDRESS_BEYOND_FFFF,
    UNKNOWN_TYPE,
    NO_END_OF_FILE,
    BLOCK_CHECKSUM,
    BLOCK_CUT_SHORT,
    NO_BINARY_FILE,
    NO_END_BLOCK,
    BAD_BLOCK,
    LARGER_THAN_64K,
    CANNOT_READ,
    TOO_LARGE,
    PROGRAM_WORD_COUNT
};
// `words` returns the word for each; nullptr, or a word it gives as empty, means English.
void setProgramWords(const char* (*words)(ProgramWord));

// Each reader checks every record's checksum and refuses addresses beyond $FFFF; on failure
// it returns false with the reason (naming the line or tape position).
bool readSRecords(const std::string& text, ProgramFile& out, std::string& error);
bool readIntelHex(const std::string& text, ProgramFile& out, std::string& error);
// The first binary file on the tape.
bool readK7Binary(const std::vector<uint8_t>& tape, ProgramFile& out, std::string& error);
bool readProgram(ProgramFormat format, const std::vector<uint8_t>& bytes, ProgramFile& out,
                 std::string& error);
// Reads a file in the format its name gives (a raw binary becomes one segment at 0).
bool readProgramFile(const std::string& path, ProgramFile& out, std::string& error);
