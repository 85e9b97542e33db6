// Making the opening book TAKRO.APE from a list of named openings: every line is
// replayed from the opening position, the positions along the lines become book
// entries, and the engine keeps only the replies it rates close to the best move.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "types/types.h"

namespace takro {

// Replies rated more than this many points below the best move are left out.
constexpr INTEGER BOOKMARGIN = 150;
// The search that rates the replies: its depth in plies and its evaluator.
constexpr BYTE BOOKLIVELLO = 7;
constexpr BYTE BOOKALGORITMO = 4;
// Positions are kept from the first move on (5 discs) up to the book's limit.
constexpr BYTE BOOKMINPEDINE = 5;

// One named opening: its moves from the opening position, Black first.
struct OPENINGLINE {
  std::vector<SQUARE> MOSSE;
  std::string NOME;
  int RIGA = 0;  // line number in the list, for messages
};

// A position met along the lines: its board in the stored orientation, the side to
// move there and the continuations the lines play from it (stored orientation).
struct BOOKPOS {
  CAMPOTYPE C;
  BYTE G = 0;
  BYTE QPEDINE = 0;
  std::vector<SQUARE> SEGUITI;
};

// A reply and the engine's score of it for the side to move.
struct BOOKREPLY {
  SQUARE S;
  INTEGER PTS = 0;
};

// Reads the list: one opening a line, the moves ("c4e3...", column a..h, row 1..8),
// a tab, the name; '#' lines and blank lines are skipped. False with a message on a
// malformed line.
bool LEGGIAPERTURE(std::string_view text, std::vector<OPENINGLINE>& lines, std::string& error);

// The image of a board under one of the four maps of the lookup (0 identity, 1 CONV90,
// 2 CONV180, 3 CONV270): square S of the image holds what the board has on MAPPA(S).
CAMPOTYPE GIRACAMPO(const CAMPOTYPE& B, int mappa);
// The square of that image which corresponds to square S of the board.
SQUARE GIRAMOSSA(SQUARE S, int mappa);
// Which map turns the board into its stored orientation: the smallest image byte by byte
// (the lowest map on ties).
int MAPPACANONICA(const CAMPOTYPE& B);

// Replays every line (a side without a move passes) and gathers each position with
// BOOKMINPEDINE..MAXPEDAPERT discs that a line continues from, once per position under
// the four maps, with the continuations of all lines through it. Ordered by disc count,
// then by the 64 board bytes. False with a message on an illegal move.
bool RACCOGLIPOSIZIONI(const std::vector<OPENINGLINE>& lines, std::vector<BOOKPOS>& out,
                       std::string& error);

// The engine's score for side G of every legal move of board B, in board order: the move
// is played, then the answer is searched BOOKLIVELLO - 1 plies deep with BOOKALGORITMO.
std::vector<BOOKREPLY> VALUTAMOSSE(const CAMPOTYPE& B, BYTE G);

// The replies of a position worth storing: its continuations that are legal for the side
// to move and within BOOKMARGIN of the best move, best first (ties in board order), at most 5.
std::vector<BOOKREPLY> SCEGLIRISPOSTE(const BOOKPOS& P, const std::vector<BOOKREPLY>& scores);

// Fills the table from positions in book order, rating each with valuta: a position
// without a reply worth storing is left out, and filling stops at MAXAPERT entries.
void RIEMPIAPERTURE(const std::vector<BOOKPOS>& positions, APERTURETYPE& table,
                    std::vector<BOOKREPLY> (*valuta)(const CAMPOTYPE& B, BYTE G),
                    void (*progress)(int done, int total) = nullptr);

// Builds the whole table from the list's text: at most MAXAPERT entries, the shallowest
// positions first; entries left over are all zero. False with a message on bad input.
// progress, when given, hears after each position rated how many of how many are done.
bool FAIAPERTURE(std::string_view text, APERTURETYPE& table, std::string& error,
                 void (*progress)(int done, int total) = nullptr);

// The table as the opening file holds it, byte for byte.
std::array<BYTE, APE_FILE_SIZE> CODIFICAAPERTURE(const APERTURETYPE& table);

}  // namespace takro
