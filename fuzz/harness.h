// What every fuzz target shares: the game on the scripted console, run in a private
// temporary folder so the files it reads and writes are the fuzzer's own.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "comp/comp.h"
#include "types/types.h"

namespace fuzzh {

// Stops the run with a message the fuzzer reports as a crash (with the input).
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Moves into a fresh temporary folder once per process; it goes when the process
// ends normally (a crash leaves it, with the files of the input that crashed).
inline void EnterTempDir() {
  static char folder[] = "/tmp/takro_fuzz_XXXXXX";
  static bool done = false;
  if (done) return;
  if (!::mkdtemp(folder) || ::chdir(folder) != 0) Fail("no temporary folder");
  std::atexit([] {
    if (::chdir("/") == 0) {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  });
  done = true;
}

// Writes bytes to name, replacing it (nothing when absent is asked for).
inline void PutFile(const char* name, std::string_view bytes) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) Fail("cannot write the input file");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline void RemoveFile(const char* name) { std::remove(name); }

// A fresh console and game state on a scripted backend; the backend lives on.
inline plat::ScriptedBackend& FreshGame() {
  static plat::ScriptedBackend* tb = nullptr;
  delete tb;
  tb = new plat::ScriptedBackend();
  plat::UseBackend(tb);
  plat::ResetConsole();
  plat::RandSeed(12345);
  takro::ResetSharedState();
  return *tb;
}

// True when every square holds 0, 1 or 2.
inline bool BoardValid(const takro::CAMPOTYPE& b) {
  for (auto v : b.b)
    if (v > takro::WHITE) return false;
  return true;
}

// The engine's fixed tables, filled once per fuzzing process.
inline void InitEngine() {
  static const bool done = [] {
    takro::INITLATO();
    takro::INITORDMOSSE();
    return true;
  }();
  (void)done;
}

}  // namespace fuzzh
