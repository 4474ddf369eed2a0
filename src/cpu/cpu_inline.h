// Forced inlining for the processor's hot helpers: the step's switch and the run loops must
// see through every bus access and addressing mode, and -O2 alone leaves some as calls.
#pragma once

#if defined(__GNUC__)
#define CPU_INLINE inline __attribute__((always_inline))
#else
#define CPU_INLINE inline
#endif
