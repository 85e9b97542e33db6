// takro-engine run as a GUI runs it: a process of its own, its standard input and
// output through pipes, started in the folder of the opening book.
#pragma once
#include <string>
#include <vector>

#include "piped_program.h"

namespace takro::engine::testing {

// Send a line, read the next Line or the lines Until one starts with a prefix (each
// within a time limit), Finish: close its input and wait for its exit status.
class EngineProcess : public piped::PipedProgram {
 public:
  explicit EngineProcess(const std::vector<std::string>& args)
      : PipedProgram(TAKRO_BUILD_DIR "/takro-engine", args, TAKRO_SOURCE_DIR "/data", true) {}
};

}  // namespace takro::engine::testing
