// The G3's address decoder: banked RAM behind the page switches, the video RAM window,
// the ACIA and MC6845 registers, the monitor ROM and the EPROM window.
#pragma once

#include <cstdint>

uint8_t busRead(uint16_t address);
// What busRead would return now, for display: the keyboard register, currentBank and
// watchHit stay as they were, so looking at memory never changes what a program sees.
uint8_t peekByte(uint16_t address);
void busWrite(uint16_t address, uint8_t value);
// A read of bank 15's device page by its translated address: the ACIA and CRTC registers,
// RAM elsewhere. No bookkeeping: the caller has done the translation.
uint8_t readDevicePage(uint16_t translated);
// Shared translation: returns the translated address and sets currentBank and watchHit.
uint16_t translate(uint16_t address, bool forWrite);
// Zeroes every RAM bank and the video RAM.
void clearMemory();
