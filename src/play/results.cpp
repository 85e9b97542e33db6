// The results file TAKRO.REC (wins per computer level, kept across runs) and
// the printout of a finished match as a text diagram.
#include <cstdint>
#include <string>
#include <vector>

#include "funzs/funzs.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "play/play.h"
#include "prompts/fileex.h"
#include "sound/suoni.h"

namespace takro {
namespace {

constexpr const char* RECFILE = "TAKRO.REC";
constexpr std::size_t RECSIZE = 4 * MAXLIV;  // 7 levels x 2 counters x 2 bytes

struct RESULTSFILETYPE {
  // The results file was there at start-up but could not be read: the counts
  // in it were never seen, so they are not written over at the end either.
  bool RECSUNREAD = false;
  // The counts as the file had them when last read or written: what this run
  // has added since is SITUAZIONE less these.
  RECTYPE RECSONDISK;
};
RunState<RESULTSFILETYPE> RESULTSFILE;
constexpr bool& RECSUNREAD = RESULTSFILE.v.RECSUNREAD;
constexpr RECTYPE& RECSONDISK = RESULTSFILE.v.RECSONDISK;

// The counters a file's first bytes hold whole go into T; the others stay.
void DECODERECS(const std::uint8_t* buf, std::size_t got, RECTYPE& T) {
  for (int l = 1; l <= MAXLIV; ++l)
    for (int w = 1; w <= 2; ++w) {
      std::size_t off = 4 * (l - 1) + 2 * (w - 1);
      if (off + 2 <= got) T[l][w] = static_cast<WORD>(buf[off] | (buf[off + 1] << 8));
    }
}

void ENCODERECS(const RECTYPE& T, std::uint8_t* buf) {
  for (int l = 1; l <= MAXLIV; ++l)
    for (int w = 1; w <= 2; ++w) {
      std::size_t off = 4 * (l - 1) + 2 * (w - 1);
      buf[off] = static_cast<std::uint8_t>(T[l][w] & 0xFF);
      buf[off + 1] = static_cast<std::uint8_t>(T[l][w] >> 8);
    }
}

// The diagram of MOSSE with the final disc counts, lines ended by CR LF (UTF-8).
std::string MATCHDIAGRAM() {
  const std::string EOL = "\r\n";
  std::string t;
  t += EOL;
  t += "Black : " + std::to_string(CONTA(BLACK, C)) + "  -  White : " +
       std::to_string(CONTA(WHITE, C)) + ":" + EOL;
  t += EOL;
  auto line = [&](const char* first, const char* fill, const char* mid, const char* last) {
    t += first;
    for (int x = 1; x <= 8; ++x) {
      for (int i = 0; i < 5; ++i) t += fill;
      t += x < 8 ? mid : last;
    }
    t += EOL;
  };
  line("╔", "═", "╤", "╗");
  for (int y = 1; y <= 8; ++y) {
    line("║", " ", "│", "║");
    t += "║";
    for (int x = 1; x <= 8; ++x) {
      const MOSSAREC& m = MOSSE(x, y);
      if (m.G == EMPTY) {
        t += "     ";
      } else {
        t += m.G == BLACK ? "██ " : "░░ ";
        std::string n = std::to_string(m.N);
        if (n.size() < 2) n.insert(0, 2 - n.size(), ' ');
        t += n;
      }
      t += x < 8 ? "│" : "║";
    }
    t += EOL;
    line("║", " ", "│", "║");
    if (y < 8)
      line("╟", "─", "┼", "╢");
    else
      line("╚", "═", "╧", "╝");
  }
  return t;
}

}  // namespace

void INITRECS() {
  std::uint8_t buf[RECSIZE] = {};
  std::optional<std::size_t> got;
  RECSUNREAD = false;
  if (FILEEXISTS(RECFILE)) {
    got = plat::ReadFileStart(RECFILE, buf, RECSIZE);
    RECSUNREAD = !got;
  }
  if (!got)
    SITUAZIONE = {};
  else
    DECODERECS(buf, *got, SITUAZIONE);  // a short file: the counters it holds whole
  RECSONDISK = SITUAZIONE;
}

namespace {

// A line in light red on the bottom row, held there long enough to be read
// before the closing screen comes.
void CLOSINGLINE(std::string msg) {
  if (!plat::ScreenActive()) return;
  if (msg.size() > 79) msg.resize(79);
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(1, 50);
  plat::Write(msg);
  plat::Delay(1500);
}

}  // namespace

void SAVERECS() {
  if (RECSUNREAD) {
    CLOSINGLINE(std::string(RECFILE) + " could not be read: left as it was, this run's results not saved");
    return;
  }
  // Another copy of the program in this folder may have saved its results
  // since this one read the file: this run's wins are added to the file as it
  // is now, not written over it.
  RECTYPE SAVED;
  plat::WriteResult r = plat::UpdateFile(RECFILE, RECSIZE, [&](std::vector<std::uint8_t>& bytes) {
    SAVED = {};
    DECODERECS(bytes.data(), bytes.size(), SAVED);
    for (int l = 1; l <= MAXLIV; ++l)
      for (int w = 1; w <= 2; ++w)
        SAVED[l][w] = static_cast<WORD>(SAVED[l][w] + SITUAZIONE[l][w] - RECSONDISK[l][w]);
    bytes.resize(RECSIZE);
    ENCODERECS(SAVED, bytes.data());
  });
  if (r.ok) {
    SITUAZIONE = RECSONDISK = SAVED;
    return;
  }
  // The results of this run are lost; let the player see why before the screen goes.
  CLOSINGLINE(std::string("Could not save ") + RECFILE + ": " + r.error);
}

void PRINTMATCH() {
  plat::TextColor(plat::LIGHTGREEN);
  plat::TextBackground(plat::BROWN);
  plat::WriteLn("File name?");
  std::string name = plat::ReadLine(255);
  std::string text = MATCHDIAGRAM();
  if (name.empty()) {
    // No file: the diagram scrolls up the screen, line by line.
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find("\r\n", start);
      plat::WriteLn(std::string_view(text).substr(start, end - start));
      start = end + 2;
    }
    return;
  }
  plat::WriteResult r = plat::AppendFile(name, plat::Utf8ToCp437(text));
  if (!r.ok) {
    plat::WriteLn("Could not print to " + name + ": " + r.error);
    S_ERRORE();
  }
}

}  // namespace takro
