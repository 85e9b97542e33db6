// Included first by the engine's hottest files: the disc counts of the masks use
// the processor's population-count instruction where the compiler can be told so.
#pragma once
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#pragma GCC target("popcnt")
#endif
