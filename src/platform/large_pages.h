// A hint that a big table the program keeps for its whole run should sit in the
// processor's large memory pages, so that the solver's look-ups into it miss the
// address cache less often.
#pragma once
#include <cstddef>

namespace plat {

// Asks for large pages under the size bytes from p (p aligned to LARGEPAGE, the
// memory not yet touched); where the system has no such hint nothing happens.
inline constexpr std::size_t LARGEPAGE = std::size_t{1} << 21;
void PreferLargePages(void* p, std::size_t size);

}  // namespace plat
