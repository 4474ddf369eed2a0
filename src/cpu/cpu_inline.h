// Forced inlining for the processor's hot helpers: the step's switch and the run loops must
// see through every bus access and addressing mode, and -O2 alone leaves some as calls.
// Sanitizer builds leave the choice to the compiler: forced into the run loops, every
// instrumented helper makes one function that takes the compiler many minutes to build.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define CPU_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define CPU_SANITIZED_BUILD 1
#endif
#endif

#if defined(__GNUC__) && !defined(CPU_SANITIZED_BUILD)
#define CPU_INLINE inline __attribute__((always_inline))
#else
#define CPU_INLINE inline
#endif
