// The program's one pseudo-random generator (the engine draws from it without the console).
#pragma once
#include <cstdint>

namespace plat {

// Seeds from the time of day, or from the environment variable TAKRO_SEED when set.
void Randomize();
void RandSeed(std::uint32_t seed);
// A number from 0 to n - 1 (0 when n is 0).
unsigned Random(unsigned n);

}  // namespace plat
