// Runs a fuzz target once over each input it is given, as the fuzzer replays its
// inputs: each file named, and every file of each folder named, in name order. A
// failed check or a sanitizer's report ends the run as it ends a fuzzing run, with
// the input named just before it. The test suite runs every target this way over
// its seeds and the inputs that once broke something, without libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs named by arg; false (with a line on stderr) when there are none, so
// that a mistyped or emptied folder is not taken for a clean run.
bool Collect(const char* arg, std::vector<fs::path>& out) {
  std::error_code ec;
  // Absolute: a target moves into a folder of its own at its first input.
  const fs::path p = fs::absolute(arg, ec);
  if (!ec && fs::is_regular_file(p, ec)) {
    out.push_back(p);
    return true;
  }
  if (ec || !fs::is_directory(p, ec)) {
    std::fprintf(stderr, "%s: no such file or folder\n", arg);
    return false;
  }
  std::vector<fs::path> files;
  for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec || files.empty()) {
    std::fprintf(stderr, "%s: %s\n", arg, ec ? ec.message().c_str() : "no inputs in this folder");
    return false;
  }
  std::sort(files.begin(), files.end());
  out.insert(out.end(), files.begin(), files.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i)
    if (!Collect(argv[i], inputs)) return 2;
  for (const fs::path& p : inputs) {
    std::ifstream f(p, std::ios::binary);
    if (!f.is_open()) {
      std::fprintf(stderr, "%s: cannot be read\n", p.c_str());
      return 2;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "Running: %s\n", p.c_str());
    // Never a null pointer, not even for an empty input, as with the fuzzer.
    bytes.push_back('\0');
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() - 1);
  }
  std::printf("%zu inputs run\n", inputs.size());
  return 0;
}
