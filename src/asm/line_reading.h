// What a line means, without doing it: the bytes of an instruction or a data directive, the
// room a directive reserves, the value an EQU, ORG or SETDP gives, whether a condition holds.
// The assembler reads each line by its dialect and applies the result; it reads it again by
// the other dialects' rules to warn where another assembler would give other bytes.
//
// Data directives by dialect:
// - qorva: FCB items are expressions or strings ("text", 'text', /text/); FCC /text/ or
//   "text" then more items; FCS sets bit 7 of the last byte, FCN/FCZ add a 0; a value too
//   wide for its field is an error.
// - lwasm: FCB takes no strings; FCC, FCN, FCS take one string whose first character is the
//   delimiter (more items only with m80ext, escapes only with cescapes); values keep their
//   low bits; ALIGN pads with bytes (0 unless given).
// - asm6809: FCB is FCC, a list of values and strings ("text" or /text/, with \ escapes);
//   FCS sets bit 7 of each string's last byte; an empty item is 0; values keep their low bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/instruction_encoder.h"

struct Reading {
    std::string error;          // empty when the line is valid
    std::string warning;        // valid code the author may not have meant
    std::vector<uint8_t> bytes; // assembled (kept even with some errors, to hold addresses)
    int64_t reserve = 0;        // bytes skipped after them (RMB, ALIGN)
    bool hasValue = false;      // EQU, SET, ORG, SETDP, conditions
    ExprValue value;
};

// Directive names of other assemblers for the same thing (.DB is FCB); the name itself when it
// has none in the dialect.
std::string canonicalDirective(const std::string& upper, const Rules& rules);
// True when `upper` is read by readLine (an instruction or a data or value directive).
bool isReadLine(const std::string& upper, const Rules& rules);
// Reads a line after its mnemonic; false when `upper` is no such line. `field`, when given,
// is the operand to read instead of the dialect's cut of `rest`.
bool readLine(const std::string& upper, std::string_view rest, EncodeEnv& env, Reading& out,
              const std::string_view* field = nullptr);
// The condition of IF, IFEQ... (and ELSIF): whether it holds. False when `upper` is none.
bool readCondition(const std::string& upper, std::string_view rest, EncodeEnv& env, Reading& out);
// Splits a list at its top-level commas by the dialect's quoting; pieces are trimmed.
std::vector<std::string_view> splitItems(std::string_view field, const Rules& rules);
// The bytes of a string between delimiters (the delimiters not included), escapes read when
// the rules ask for them.
std::string stringBytes(std::string_view text, const Rules& rules);
