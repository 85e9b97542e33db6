// TAKRO's engine for other programs: the NBoard protocol (version 2) or GTP on
// standard input and output, told apart by the first line ("nboard 2" starts
// NBoard, anything else is GTP), or the analysis of a finished game.
//   takro-engine [--depth N] [--evaluator N] [--exact-from N] [--no-book] [--threads N] [--nboard | --gtp]
//   takro-engine --analyze FILE [--json] [--threads N] [--depth N] [--evaluator N] [--exact-from N]
// The opening book is read from TAKRO.APE and TAKRO.LIB in the current folder, or
// where the program's own are installed when the folder has none.
// A thread reads the commands while the engine thinks, so that NBoard's "ping" and
// "quit" stop a search at once; the lines after them wait their turn.
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <limits.h>
#include <unistd.h>

#include "engine/analysis.h"
#include "engine/gtp.h"
#include "engine/nboard.h"
#include "book/book.h"
#include "comp/solver.h"
#include "platform/desktop/folder_choice.h"
#include "platform/game_folder.h"
#include "platform/threads.h"
#include "program/command_line.h"
#include "program/version.h"
#include "records/move_list.h"
#include "records/text_place.h"

namespace {

using namespace takro;

void Usage(std::ostream& out) {
  out << "usage: takro-engine [--depth N] [--evaluator N] [--exact-from N] [--no-book] [--threads N] [--nboard | --gtp]\n"
         "       takro-engine --analyze FILE [--json] [--threads N] [--depth N] [--evaluator N] [--exact-from N]\n"
         "  Speaks the NBoard protocol (first line \"nboard 2\") or GTP on standard input and output.\n"
         "  --depth N       midgame search depth in plies, 1 to 60 (default 10; NBoard's set depth changes it)\n"
         "  --evaluator N   evaluation algorithm 1 to 5 (default " << engine::kDefaultEvaluator << ")\n"
         "  --exact-from N  solve exactly from N empty squares down (default " << engine::kDefaultExactFrom << ")\n"
         "  --no-book       never play from the opening book\n"
         "  --threads N     solve exactly on N threads, 1 to " << MOSTSOLVERTHREADS << " (default: one a processor)\n"
         "  --nboard, --gtp the protocol to speak, whatever the first line\n"
         "  --analyze FILE  the value of every move of a game (GGF or move list), the discs each mistake lost\n"
         "  --json          the analysis as JSON\n"
         "  --help, --version\n";
}

// The commands as they arrive, read by a thread of their own; a line that asks the
// engine to stop thinking is counted as it arrives.
class Commands {
 public:
  // protocol: 0 to be told by the first line, 1 NBoard, 2 GTP.
  explicit Commands(int protocol) : nboard_(protocol == 1), decided_(protocol != 0) {}
  void Start() {
    // Reading must not flush the answers from this thread while the engine writes them.
    std::cin.tie(nullptr);
    reader_ = std::thread([this] { Read(); });
    reader_.detach();  // blocked in a read at the end; the program's exit ends it
  }
  // The next line; false at the end of the input.
  bool Next(std::string& line) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !lines_.empty() || ended_; });
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
  }
  // A stop the search must obey: in NBoard, a ping or a quit waits. GTP has no way
  // to break off a command: every genmove is answered.
  bool StopWaiting() const { return stops_.load() > 0; }
  // The line just taken was a stop that has now been answered.
  void Answered(const std::string& line) {
    if (IsStop(line)) --stops_;
  }

 private:
  std::atomic<bool> nboard_;
  bool decided_;  // the reader's own
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> lines_;
  bool ended_ = false;
  std::atomic<int> stops_{0};

  bool IsStop(const std::string& line) const {
    std::istringstream in(line);
    std::string first;
    in >> first;
    return nboard_ && (first == "quit" || first == "ping");
  }
  void Read() {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!decided_ && !engine::Words(line).empty()) {
        nboard_ = engine::Words(line)[0] == "nboard";
        decided_ = true;
      }
      if (IsStop(line)) ++stops_;
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
      ready_.notify_one();
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    ready_.notify_one();
  }
};

const char* Env(const char* name) { return std::getenv(name); }

// The opening book of the current folder, else the one shipped with the program (an
// installed engine started anywhere, or one run from its build tree).
void FindBook(const char* argv0) {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : argv0 ? argv0 : "";
  const plat::desktop::FolderChoice where = plat::desktop::ChooseFolder("", APE_FILE_NAME, Env, exe);
  if (!where.shipped.empty()) plat::SetShippedFolder(where.shipped);
}

bool WholeNumber(const char* s, int lo, int hi, int& n) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (*s == '\0' || *end != '\0' || v < lo || v > hi) return false;
  n = static_cast<int>(v);
  return true;
}

int Analyze(const std::string& file, const engine::PlayerSettings& settings, bool json) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "takro-engine: cannot open " << file << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  const records::ReadResult r = records::ReadRecord(text.str());
  if (!r.ok()) {
    std::cerr << "takro-engine: " << file << ": " << r.error << "\n";
    return 1;
  }
  engine::StartEngine();
  // Progress once a second while it takes long: on one line in a terminal, a line
  // each second in a log.
  const auto start = std::chrono::steady_clock::now();
  const bool terminal = isatty(2);
  double shown = 0;
  const engine::GameReview review = engine::ReviewGame(r.game, settings, [&](std::size_t done, std::size_t all) {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s - shown < 1 && !(done == all && shown > 0)) return;
    shown = s;
    std::cerr << (terminal ? "\r" : "") << "takro-engine: " << done << " of " << all << " positions valued, "
              << static_cast<int>(s) << " s" << (terminal && done < all ? "" : "\n") << std::flush;
  });
  std::cout << (json ? engine::ReviewJson(r.game, review) : engine::ReviewTable(r.game, review)) << std::flush;
  return std::cout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::PlayerSettings settings;
  std::string analyze;
  bool json = false;
  int protocol = 0;  // 0: from the first line, 1: NBoard, 2: GTP
  int threads = plat::UsableCores();
  // The options that take a whole number, and the numbers they take.
  struct NumberOption {
    const char* name;
    int lo, hi;
    int& value;
  };
  const NumberOption numbers[] = {{"--depth", 1, 60, settings.depth},
                                  {"--evaluator", 1, 5, settings.evaluator},
                                  {"--exact-from", 0, 60, settings.exactFrom},
                                  {"--threads", 1, MOSTSOLVERTHREADS, threads}};
  const auto refuse = [](const std::string& why) {
    std::cerr << RefusalLine("takro-engine", why) << "\n";
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    const NumberOption* number = nullptr;
    for (const NumberOption& o : numbers)
      if (a == o.name) number = &o;
    if (number) {
      if (!more) return refuse(a + " needs a number after it");
      if (!WholeNumber(argv[++i], number->lo, number->hi, number->value))
        return refuse(a + " wants a whole number from " + std::to_string(number->lo) + " to " +
                      std::to_string(number->hi) + ", not " + records::Quoted(argv[i]));
    } else if (a == "--analyze") {
      if (!more) return refuse(a + " needs a file after it");
      analyze = argv[++i];
    } else if (a == "--no-book") {
      settings.useBook = false;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--nboard") {
      protocol = 1;
    } else if (a == "--gtp") {
      protocol = 2;
    } else if (a == "--version") {
      std::cout << VersionText("takro-engine") << std::flush;
      return std::cout ? 0 : 2;
    } else if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return 0;
    } else {
      return refuse(UnknownOption(a));
    }
  }
  SetSolverThreads(threads);
  FindBook(argc > 0 ? argv[0] : nullptr);
  if (!analyze.empty()) return Analyze(analyze, settings, json);

  const bool book = engine::StartEngine();
  const auto start = std::chrono::steady_clock::now();
  // Never taken down: the reading thread, blocked in a read, may still take the
  // end of the input while the program ends (and lets the solver's helpers go).
  static Commands* const kept = new Commands(protocol);
  Commands& commands = *kept;
  engine::ProtocolIo io;
  io.send = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
  io.stop = [&] { return commands.StopWaiting(); };
  io.seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  commands.Start();

  std::string line;
  if (protocol == 0) {
    while (commands.Next(line) && engine::Words(line).empty()) {
    }
    if (engine::Words(line).empty()) return 0;
    protocol = engine::Words(line)[0] == "nboard" ? 1 : 2;
  } else if (!commands.Next(line)) {
    return 0;
  }
  if (protocol == 1) {
    engine::NBoardProtocol protocol(io, settings);
    bool first = true;
    do {
      const bool goOn = protocol.Handle(line);
      if (first && !book) io.send("status TAKRO plays without its opening book: no TAKRO.APE found");
      first = false;
      commands.Answered(line);
      if (!goOn) break;
    } while (commands.Next(line));
  } else {
    engine::GtpProtocol protocol(io, settings, TAKRO_VERSION);
    do {
      const bool goOn = protocol.Handle(line);
      commands.Answered(line);
      if (!goOn) break;
    } while (commands.Next(line));
  }
  return 0;
}
