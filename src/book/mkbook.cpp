#include "book/mkbook.h"

#include <algorithm>
#include <map>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "types/square_names.h"

namespace takro {
namespace {

// Entry layout of the opening file.
constexpr int OFS_X = 64;
constexpr int OFS_Y = 69;
constexpr int OFS_QRISP = 74;
constexpr int OFS_QPEDINE = 75;
constexpr int MAXRISP = 5;

int squareIndex(SQUARE S) { return 8 * (S.X - 1) + (S.Y - 1); }

std::string where(int riga) { return "line " + std::to_string(riga) + ": "; }

// The opening position, built here so that the global disc count is left alone.
CAMPOTYPE openingBoard() {
  CAMPOTYPE B;
  B(4, 4) = WHITE;
  B(5, 5) = WHITE;
  B(5, 4) = BLACK;
  B(4, 5) = BLACK;
  return B;
}

bool parseMoves(std::string_view s, int riga, std::vector<SQUARE>& out, std::string& error) {
  if (s.empty() || s.size() % 2 != 0) {
    error = where(riga) + "the moves must be pairs of a column a..h and a row 1..8";
    return false;
  }
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const int sq = SquareOfName(s.substr(i, 2));
    if (sq < 0) {
      error = where(riga) + "\"" + std::string(s.substr(i, 2)) + "\" is not a square";
      return false;
    }
    out.push_back(SQUARE{static_cast<BYTE>(sq / 8 + 1), static_cast<BYTE>(sq % 8 + 1)});
  }
  return true;
}

std::string squareName(SQUARE S) { return SquareName(8 * (S.X - 1) + (S.Y - 1)); }

}  // namespace

bool LEGGIAPERTURE(std::string_view text, std::vector<OPENINGLINE>& lines, std::string& error) {
  lines.clear();
  int riga = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++riga;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t tab = line.find('\t');
    std::string_view moves = line.substr(0, tab);
    while (!moves.empty() && moves.back() == ' ') moves.remove_suffix(1);
    OPENINGLINE L;
    L.RIGA = riga;
    if (tab != std::string_view::npos) L.NOME = std::string(line.substr(tab + 1));
    if (!parseMoves(moves, riga, L.MOSSE, error)) return false;
    lines.push_back(std::move(L));
  }
  return true;
}

SQUARE GIRAMOSSA(SQUARE S, int mappa) {
  switch (mappa) {
    case 1: CONV90(S.X, S.Y); break;
    case 2: CONV180(S.X, S.Y); break;
    case 3: CONV270(S.X, S.Y); break;
    default: break;
  }
  return S;
}

CAMPOTYPE GIRACAMPO(const CAMPOTYPE& B, int mappa) {
  // Every map is its own inverse, so the image holds on GIRAMOSSA(S) what B holds on S.
  CAMPOTYPE R;
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y) {
      SQUARE S = GIRAMOSSA(SQUARE{X, Y}, mappa);
      R(S.X, S.Y) = B(X, Y);
    }
  return R;
}

int MAPPACANONICA(const CAMPOTYPE& B) {
  int best = 0;
  CAMPOTYPE bestImage = B;
  for (int m = 1; m <= 3; ++m) {
    CAMPOTYPE image = GIRACAMPO(B, m);
    if (image.b < bestImage.b) {
      best = m;
      bestImage = image;
    }
  }
  return best;
}

bool RACCOGLIPOSIZIONI(const std::vector<OPENINGLINE>& lines, std::vector<BOOKPOS>& out,
                       std::string& error) {
  // Keyed by disc count and stored board, which is also the order of the book.
  std::map<std::pair<BYTE, std::array<BYTE, 64>>, BOOKPOS> found;
  for (const OPENINGLINE& L : lines) {
    CAMPOTYPE B = openingBoard();
    BYTE G = BLACK;
    for (std::size_t k = 0; k < L.MOSSE.size(); ++k) {
      const SQUARE S = L.MOSSE[k];
      if (!CISONOMOSSE(G, B) && CISONOMOSSE(3 - G, B)) G = 3 - G;
      if (B(S.X, S.Y) != EMPTY || !ISLEGALMOSSA(S.X, S.Y, G, B)) {
        error = where(L.RIGA) + "move " + std::to_string(k + 1) + " (" + squareName(S) +
                ") is not legal for " + (G == BLACK ? "Black" : "White");
        return false;
      }
      const BYTE discs = CONTATOT(B);
      if (discs >= BOOKMINPEDINE && discs <= MAXPEDAPERT) {
        const int m = MAPPACANONICA(B);
        BOOKPOS& P = found[{discs, GIRACAMPO(B, m).b}];
        if (P.G == 0) {
          P.C = GIRACAMPO(B, m);
          P.G = G;
          P.QPEDINE = discs;
        }
        // A board reached with the other side to move would need other replies; the
        // entry has room for one side only, so it keeps the side met first.
        const SQUARE R = GIRAMOSSA(S, m);
        const bool known = std::any_of(P.SEGUITI.begin(), P.SEGUITI.end(), [&](SQUARE Q) {
          return Q.X == R.X && Q.Y == R.Y;
        });
        if (P.G == G && !known) P.SEGUITI.push_back(R);
      }
      METTIPEDINA(S.X, S.Y, G, B);
      G = 3 - G;
    }
  }
  out.clear();
  for (auto& [key, P] : found) out.push_back(std::move(P));
  return true;
}

std::vector<BOOKREPLY> VALUTAMOSSE(const CAMPOTYPE& B, BYTE G) {
  // The search rates the position for the side to move with the book's evaluator,
  // without randomness or a clock. The one-level cut-off never changes the value a
  // search returns for its chosen move; it only leaves the other root moves with
  // bounds, which are not used here.
  Engine engine;
  const auto search = [&](const CAMPOTYPE& D, BYTE toMove) {
    EngineRequest r = EngineRequest::OnBoard(D, toMove);
    r.method = Method::Search;
    r.level = BOOKLIVELLO - 1;
    r.evaluator = BOOKALGORITMO;
    r.randomInfluence = 0;
    r.cutOff = true;
    return engine.Think(r).value;
  };
  const BYTE G3 = 3 - G;
  std::vector<BOOKREPLY> scores;
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y) {
      if (B(X, Y) != EMPTY || !ISLEGALMOSSA(X, Y, G, B)) continue;
      CAMPOTYPE D = B;
      METTIPEDINA(X, Y, G, D);
      INTEGER pts;
      if (CISONOMOSSE(G3, D)) {
        // The opponent's best answer, seen from G's side.
        pts = static_cast<INTEGER>(-search(D, G3));
      } else if (CISONOMOSSE(G, D)) {
        // The opponent passes and G moves again at the same depth.
        pts = search(D, G);
      } else {
        pts = static_cast<INTEGER>(CALCSITUAZ(D, CONTATOT(D), G, BOOKALGORITMO));
      }
      scores.push_back(BOOKREPLY{SQUARE{X, Y}, pts});
    }
  return scores;
}

std::vector<BOOKREPLY> SCEGLIRISPOSTE(const BOOKPOS& P, const std::vector<BOOKREPLY>& scores) {
  std::vector<BOOKREPLY> kept;
  if (scores.empty()) return kept;
  int best = scores.front().PTS;
  for (const BOOKREPLY& r : scores) best = std::max<int>(best, r.PTS);
  for (SQUARE S : P.SEGUITI) {
    if (P.C(S.X, S.Y) != EMPTY || !ISLEGALMOSSA(S.X, S.Y, P.G, P.C)) continue;
    auto it = std::find_if(scores.begin(), scores.end(),
                           [&](const BOOKREPLY& r) { return r.S.X == S.X && r.S.Y == S.Y; });
    if (it != scores.end() && it->PTS >= best - BOOKMARGIN) kept.push_back(*it);
  }
  std::sort(kept.begin(), kept.end(), [](const BOOKREPLY& a, const BOOKREPLY& b) {
    if (a.PTS != b.PTS) return a.PTS > b.PTS;
    return squareIndex(a.S) < squareIndex(b.S);
  });
  if (kept.size() > MAXRISP) kept.resize(MAXRISP);
  return kept;
}

void RIEMPIAPERTURE(const std::vector<BOOKPOS>& positions, APERTURETYPE& table,
                    std::vector<BOOKREPLY> (*valuta)(const CAMPOTYPE& B, BYTE G),
                    void (*progress)(int done, int total)) {
  for (int W = 1; W <= MAXAPERT; ++W) table[W] = APERTURATYPE{};
  int W = 0;
  const int total = static_cast<int>(positions.size());
  for (int i = 0; i < total && W < MAXAPERT; ++i) {
    const BOOKPOS& P = positions[i];
    const std::vector<BOOKREPLY> replies = SCEGLIRISPOSTE(P, valuta(P.C, P.G));
    if (progress) progress(i + 1, total);
    if (replies.empty()) continue;
    APERTURATYPE& E = table[++W];
    E.C = P.C;
    for (std::size_t n = 0; n < replies.size(); ++n) {
      E.X[static_cast<int>(n) + 1] = replies[n].S.X;
      E.Y[static_cast<int>(n) + 1] = replies[n].S.Y;
    }
    E.QRISP = static_cast<BYTE>(replies.size());
    E.QPEDINE = P.QPEDINE;
  }
}

bool FAIAPERTURE(std::string_view text, APERTURETYPE& table, std::string& error,
                 void (*progress)(int done, int total)) {
  for (int W = 1; W <= MAXAPERT; ++W) table[W] = APERTURATYPE{};
  std::vector<OPENINGLINE> lines;
  std::vector<BOOKPOS> positions;
  if (!LEGGIAPERTURE(text, lines, error) || !RACCOGLIPOSIZIONI(lines, positions, error))
    return false;
  // An empty book is a valid file, but from a list it can only be a mistake.
  if (positions.empty()) {
    error = "no opening in the list goes past the first move";
    return false;
  }
  RIEMPIAPERTURE(positions, table, VALUTAMOSSE, progress);
  return true;
}

std::array<BYTE, APE_FILE_SIZE> CODIFICAAPERTURE(const APERTURETYPE& table) {
  std::array<BYTE, APE_FILE_SIZE> bytes{};
  for (int W = 1; W <= MAXAPERT; ++W) {
    BYTE* p = bytes.data() + APE_ENTRY_SIZE * (W - 1);
    const APERTURATYPE& E = table[W];
    for (int i = 0; i < 64; ++i) p[i] = E.C.b[i];
    for (int n = 1; n <= MAXRISP; ++n) {
      p[OFS_X + n - 1] = E.X[n];
      p[OFS_Y + n - 1] = E.Y[n];
    }
    p[OFS_QRISP] = E.QRISP;
    p[OFS_QPEDINE] = E.QPEDINE;
  }
  return bytes;
}

}  // namespace takro
