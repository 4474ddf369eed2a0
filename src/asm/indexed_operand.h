// The indexed addressing mode of the assembler: an operand such as ",X+", "n,Y" or "[n,PCR]".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/instruction_encoder.h"

// Indexed operand (field without comment) into post-byte and extension bytes; opLength is
// the number of opcode bytes before the post-byte, for PC-relative offsets.
bool encodeIndexed(std::string_view field, int opLength, EncodeEnv& env, std::vector<uint8_t>& out,
                   std::string& error);
