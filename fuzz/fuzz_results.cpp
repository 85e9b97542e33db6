// Results files of any length and content: each whole counter the file holds is
// read, little-endian, the others keep their earlier values, and saving writes
// back the same 28 bytes.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "harness.h"
#include "play/play.h"

using namespace takro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzh::EnterTempDir();
  const std::string file(reinterpret_cast<const char*>(data), size);
  fuzzh::PutFile("TAKRO.REC", file);
  fuzzh::FreshGame();
  // Values from an earlier run, so a short file shows what it leaves alone.
  for (int l = 1; l <= MAXLIV; ++l)
    for (int w = 1; w <= 2; ++w) SITUAZIONE[l][w] = static_cast<WORD>(1000 * l + w);
  INITRECS();
  for (int l = 1; l <= MAXLIV; ++l)
    for (int w = 1; w <= 2; ++w) {
      const std::size_t off = 4 * (l - 1) + 2 * (w - 1);
      const WORD want = off + 2 <= size ? static_cast<WORD>(data[off] | (data[off + 1] << 8))
                                        : static_cast<WORD>(1000 * l + w);
      fuzzh::Check(SITUAZIONE[l][w] == want, "counter not as the file holds it");
    }
  SAVERECS();
  std::ifstream in("TAKRO.REC", std::ios::binary);
  const std::string back(std::istreambuf_iterator<char>(in), {});
  fuzzh::Check(back.size() == 28, "saved results file not 28 bytes");
  if (size >= 28) fuzzh::Check(back == file.substr(0, 28), "saved counters differ from the loaded ones");
  return 0;
}
