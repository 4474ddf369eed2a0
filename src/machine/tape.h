// The K7 tape unit, driven by traps on the monitor's tape byte routines.
#pragma once

#include <cstdint>

constexpr uint16_t TAPE_READ_ENTRY = 0xF9EB;
constexpr uint16_t TAPE_READ_CONTINUE = 0xFA90;
constexpr uint16_t TAPE_WRITE_ENTRY = 0xFAC9;
constexpr uint16_t TAPE_WRITE_CONTINUE = 0xFAF2;

void loadTape();
void convertTextToTape(const uint8_t* text, int length);
void writeBlockStart(uint8_t type, uint8_t length);
void tapePutByte(uint8_t v);
void tapeReadTrap();
void tapeWriteTrap();
void writeBackTape();
void reloadAllMedia();
void saveAllMedia();
