#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace takro {
namespace {

// The solver's 64 MB position table starts empty: it must be zero-filled memory
// given at start-up, not 64 MB of initial values written into every program that
// holds the solver (this test program among them).
TEST(SolverTable, IsNotCarriedInTheProgramFile) {
  std::error_code e;
  const auto size = std::filesystem::file_size("/proc/self/exe", e);
  if (e) GTEST_SKIP() << "this system does not show the running program's file";
  EXPECT_LT(size, std::uintmax_t{48} << 20) << "the program file holds the empty table";
}

}  // namespace
}  // namespace takro
