// The version of the programs and where this copy was built from (a git commit, or
// whatever the build was told): made at build time, so that --version names the
// exact sources.
#pragma once
#include <string>

namespace takro {

extern const char* const TAKRO_VERSION;
extern const char* const TAKRO_BUILT_FROM;

// What --version prints for program: its name, the version and where it was built from.
inline std::string VersionText(const std::string& program) {
  return program + " " + TAKRO_VERSION + " (built from " + TAKRO_BUILT_FROM + ")\n";
}

}  // namespace takro
