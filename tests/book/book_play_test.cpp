// The shipped opening book in play: the computer answers the named openings
// from it, in every orientation, for as long as the book has the position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book.h"
#include "book/mkbook.h"
#include "book_helpers.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "platform/files.h"
#include "play/play.h"
#include "screen/screen.h"

namespace takro {
namespace {

const std::string kSource = TAKRO_SOURCE_DIR;

class BookPlayTest : public testing::BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    std::vector<unsigned char> book(APE_FILE_SIZE);
    ASSERT_EQ(plat::ReadFileStart(kSource + "/data/TAKRO.APE", book.data(), book.size()),
              std::size_t(APE_FILE_SIZE));
    WriteBytes("TAKRO.APE", book);
    INITAPERT();
    INITLATO();
    INITORDMOSSE();
    ASSERT_GT(QUANTEAPERTURE, 0);
    LIVELLO = {{4, 4}};
    ALGORITMO = {{4, 4}};
  }

  // The computer plays G's move on the current board; true when it came from
  // the opening book, which the side panel then names.
  bool ComputerAnswersFromTheBook() {
    const CAMPOTYPE before = C;
    const BYTE tot = TOT;
    COMPUTER[G] = true;
    GIOCACOMPUTER();
    const bool fromBook = LIBRERIA && ISOPENING && ULTIMOVALORE == 32000;
    EXPECT_EQ(TOT, tot + 1);
    EXPECT_EQ(CONTATOT(C), TOT) << "the book's move was placed";
    if (fromBook) {
      DISEGNADATI(C, static_cast<BYTE>(3 - G));
      EXPECT_EQ(Text(kLastValue, 12), " - Opening -");
    }
    C = before;
    TOT = tot;
    return fromBook;
  }
};

TEST_F(BookPlayTest, EachFirstMoveGetsABookReply) {
  const SQUARE first[4] = {{3, 4}, {4, 3}, {5, 6}, {6, 5}};
  for (SQUARE s : first) {
    INITCAMPO(C);
    METTIPEDINA(s.X, s.Y, BLACK, C);
    TOT = CONTATOT(C);
    G = WHITE;
    EXPECT_TRUE(ComputerAnswersFromTheBook()) << "after Black's " << int(s.X) << "," << int(s.Y);
  }
}

// Every named opening, played out by the person on either side: at every
// position of the line that the book holds, the computer's answer is a book move.
TEST_F(BookPlayTest, NamedLinesKeepGettingBookAnswers) {
  std::vector<char> text(1 << 16);
  auto got = plat::ReadFileStart(kSource + "/data/openings.txt", text.data(), text.size());
  ASSERT_TRUE(got);
  std::vector<OPENINGLINE> lines;
  std::string error;
  ASSERT_TRUE(LEGGIAPERTURE(std::string_view(text.data(), *got), lines, error)) << error;
  int answered = 0;
  for (const OPENINGLINE& L : lines) {
    INITCAMPO(C);
    G = BLACK;
    for (SQUARE s : L.MOSSE) {
      if (!CISONOMOSSE(G, C)) G = static_cast<BYTE>(3 - G);
      BYTE x = 0, y = 0;
      TOT = CONTATOT(C);
      if (TOT > 4 && ISINLIB(C, x, y) == _OPEN) {
        EXPECT_TRUE(ComputerAnswersFromTheBook()) << L.NOME << " at " << int(TOT) << " discs";
        ++answered;
      }
      METTIPEDINA(s.X, s.Y, G, C);
      G = static_cast<BYTE>(3 - G);
    }
  }
  EXPECT_GE(answered, static_cast<int>(lines.size())) << "every line passes through book positions";
}

}  // namespace
}  // namespace takro
