// takro-engine run as a GUI runs it: a process of its own, its standard input and
// output through pipes, started in the folder of the opening book.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace takro::engine::testing {

class EngineProcess {
 public:
  explicit EngineProcess(const std::vector<std::string>& args);
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  // Sends one line (the line end added); false if the engine no longer reads.
  bool Send(const std::string& line);
  // The next line the engine writes, waiting at most ms; false if none came.
  bool Line(std::string& line, long ms);
  // Lines until one starts with prefix (kept in `upTo`, that line last); false if
  // none came in time.
  bool Until(const std::string& prefix, std::vector<std::string>& upTo, long ms);
  // Closes the engine's input and waits for its exit; the exit status, -1 if it
  // did not end in time.
  int Finish(long ms);

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
};

}  // namespace takro::engine::testing
