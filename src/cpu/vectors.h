// The 6809's interrupt and reset vectors: where the processor reads its new PC, high byte first.
#pragma once

#include <cstdint>

inline constexpr uint16_t RESET_VECTOR = 0xFFFE;
inline constexpr uint16_t NMI_VECTOR = 0xFFFC;
inline constexpr uint16_t SWI_VECTOR = 0xFFFA;
inline constexpr uint16_t IRQ_VECTOR = 0xFFF8;
inline constexpr uint16_t FIRQ_VECTOR = 0xFFF6;
inline constexpr uint16_t SWI2_VECTOR = 0xFFF4;
inline constexpr uint16_t SWI3_VECTOR = 0xFFF2;
