// Every address of the G3 that the emulation gives a meaning, in one place: the core, the
// debugger, the runners and the tests use these names instead of their own constants.
//
//   $0000-$3FFF  RAM of the bank the page switches select (as every page below $F800)
//   $4000-$77FF  EPROM window: the monitor image's low part, where a page switch of bank 15
//                selects it (logical pages 4-7)
//   $E000-$EFFF  video RAM, 4096 cells, through bank 15's translated page $E
//   $F000-$F7FF  device page of bank 15: the ACIA and the CRTC over RAM
//   $F800-$FFFF  the monitor ROM's upper half, never translated; the page switches and the
//                vectors sit at its top
#pragma once

#include <cstdint>

#include "cpu/vectors.h" // the vectors, $FFF2-$FFFF, above the page switches

// Sixteen page switches, one per 4 KB logical page: bank in the high nibble, the translated
// page in the low one. They are bank 15's RAM bytes; writes reach them, reads give the ROM.
inline constexpr uint16_t PAGE_SWITCH_BASE = 0xFFF0;

// The ACIA (the keyboard): status/control and data.
inline constexpr uint16_t ACIA_STATUS = 0xF004;
inline constexpr uint16_t ACIA_DATA = 0xF005;

// The MC6845: register select and register data.
inline constexpr uint16_t CRTC_INDEX = 0xF380;
inline constexpr uint16_t CRTC_DATA = 0xF381;

// Translated pages with a meaning of their own in bank 15.
inline constexpr uint16_t DEVICE_PAGE = 0xF000;
inline constexpr uint16_t VIDEO_RAM_PAGE = 0xE000;
inline constexpr uint16_t VIDEO_RAM_LAST = 0x0FFF; // the video RAM's offsets, 0 to this

// The EPROM window and the untranslated ROM half, as seen in the monitor image's offsets.
inline constexpr uint16_t EPROM_WINDOW = 0x4000;
inline constexpr uint16_t EPROM_WINDOW_END = 0x77FF;
inline constexpr uint16_t ROM_HIGH_HALF = 0xF800;
inline constexpr uint16_t ROM_IMAGE_BASE = 0xC000; // address - this = offset in the image

