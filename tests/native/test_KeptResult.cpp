// The whole-text operations write into a buffer the editor keeps between
// them: a result must be exactly its own text whatever the buffer held, and
// the buffer must come back with the result, also when nothing changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Converts.h"
#include "LineCopyText.h"
#include "OperateTiming.h"
#include "Sp_Procs.h"
#include "Unit1Norm.h"

namespace {

const std::string N = "\r\n";

// Blocks numbered off by one, with blanks after every time and text line and
// long text lines, so that every operation changes all of them.
std::string LongSrt(int Blocks) {
  std::string S;
  for (int I = 1; I <= Blocks; ++I) {
    const std::string Sec = std::to_string(10 + I % 40);
    S += std::to_string(I + 1) + N + "00:00:" + Sec + ",000 --> 00:00:" + Sec + ",900  " + N +
         "a long line of text that is mirrored, number " + std::to_string(I) + "  " + N + N;
  }
  return S;
}

std::string AssOf(const std::string& Events) {
  return "[Script Info]\r\nTitle: x\r\n\r\n[V4+ Styles]\r\nFormat: Name, Fontname\r\nStyle: "
         "Default,Arial\r\n\r\n"
         "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n" +
         Events;
}

std::string LongAss(int Events) {
  std::string E;
  for (int I = 0; I < Events; ++I)
    E += "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,a long line of dialogue number " +
         std::to_string(I) + "\\Nand its second line\r\n";
  return AssOf(E);
}

// Runs an operation on Text with Buf, giving back its NewText.
using TRun = std::function<std::string(const std::string& Text, std::string Buf)>;

template <class TFn>
TRun OnLines(TFn Fn) {
  return [Fn](const std::string& Text, std::string Buf) {
    int32_t Count = 0;
    const TTextLines L = LineCopyOf(Text, Count);
    return Fn(L, Count, std::move(Buf)).NewText;
  };
}

// Replace all ("Заменить всё") with its result written into Buf.
TRun ReplaceAll(std::string What, std::string With, bool CaseSensitive) {
  return [=](const std::string& Text, std::string Buf) {
    ReplaceAllText(Text, What, With, CaseSensitive, Buf);
    return Buf;
  };
}

const std::string kTwoBlocks =
    "5\r\n00:00:01,000 --> 00:00:02,000  \r\nA  \r\n\r\n\r\n6\r\n00:00:03,000 --> 00:00:04,000\r\nB";

struct TKeptCase {
  const char* Name;
  TRun Run;
  std::string Long;     // run first, its result is the buffer of the next run
  std::string Short;    // then this
  std::string Want;     // Short's exact result
  std::string Refused;  // a text the operation leaves as it is
};

std::vector<TKeptCase> KeptCases() {
  TShiftOptions Shift{true, 1, 500, 0, 32000};
  TStretchOptions Stretch;
  Stretch.Rate = 100;
  Stretch.EndBlock = 5000;
  Stretch.ScaleDurations = true;
  TStretchOptions NoRate = Stretch;
  NoRate.Rate = 0;
  return {
      {"normalisation", OnLines([](const TTextLines& L, int32_t C, std::string B) {
         return NormalizeLines(L, C, TNormOptions{true, true, true}, 0, 0, std::move(B));
       }),
       LongSrt(300), kTwoBlocks,
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"},
      {"mirroring, lines of 1, 2, 7, 8, 9 and 17 bytes",
       OnLines(
           [](const TTextLines& L, int32_t C, std::string B) { return ReflectLines(L, C, std::move(B)); }),
       LongSrt(300),
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\nab\r\nabcdefg\r\n12345678\r\n123456789\r\n"
       "a1b2c3d4e5f6g7h8i",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\nba\r\ngfedcba\r\n87654321\r\n987654321\r\n"
       "i8h7g6f5e4d3c2b1a\r\n",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n"},
      {"shift, past 99 hours and with a tail",
       OnLines([Shift](const TTextLines& L, int32_t C, std::string B) {
         return ShiftTimingLines(L, C, Shift, std::move(B));
       }),
       LongSrt(300), kTwoBlocks + "\r\n\r\n7\r\n99:59:59,000 --> 99:59:59,900 X1:2\r\nC",
       "5\r\n00:00:02,500 --> 00:00:03,500\r\nA  \r\n\r\n\r\n6\r\n00:00:04,500 --> 00:00:05,500\r\nB\r\n\r\n"
       "7\r\n100:00:00,500 --> 100:00:01,400 X1:2\r\nC\r\n",
       "1\r\n00:00:01,000\r\nA\r\n"},
      {"stretch", OnLines([Stretch](const TTextLines& L, int32_t C, std::string B) {
         return StretchTimingLines(L, C, Stretch, std::move(B));
       }),
       LongSrt(300), "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n",
       "1\r\n00:00:11,000 --> 00:00:13,200\r\nA\r\n", "no block\r\n"},
      {"stretch without a rate", OnLines([NoRate](const TTextLines& L, int32_t C, std::string B) {
         return StretchTimingLines(L, C, NoRate, std::move(B));
       }),
       LongSrt(300), "", "", "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n"},
      {"ASS to SRT",
       [](const std::string& Text, std::string Buf) {
         return ConvertTextPlan(Text, DetectFormat(Text), sfSrt, std::move(Buf)).NewText;
       },
       LongAss(300), AssOf("Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\\NWorld\r\n"),
       "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"},
      {"replace all in any case by a longer text", ReplaceAll("TEXT", "текст!", false), LongSrt(300),
       "Text, text and TEXT; tex\r\nt", "текст!, текст! and текст!; tex\r\nt", ""},
      {"replace all with regard to case by a shorter text", ReplaceAll("text", "T", true), LongSrt(300),
       "text Text texttext", "T Text TT", ""},
  };
}

class KeptResultTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

TEST_F(KeptResultTest, AShortTextsResultInALongOnesBufferIsExactlyItsOwn) {
  for (const TKeptCase& C : KeptCases()) {
    SCOPED_TRACE(C.Name);
    if (C.Short.empty()) continue;
    std::string Buf = C.Run(C.Long, std::string());
    ASSERT_GT(Buf.size(), 4 * C.Want.size()) << "the long text must change";
    const char* Memory = Buf.data();
    const std::string Got = C.Run(C.Short, std::move(Buf));
    EXPECT_EQ(Got, C.Want);
    EXPECT_EQ(Got.data(), Memory) << "the buffer's memory is written again";
    EXPECT_EQ(C.Run(C.Short, std::string()), C.Want);
  }
}

// Nothing to change: no text, and the memory comes back for the next time.
TEST_F(KeptResultTest, ARefusalGivesTheBufferBackEmpty) {
  for (const TKeptCase& C : KeptCases()) {
    SCOPED_TRACE(C.Name);
    std::string Buf = LongSrt(100);
    const size_t Room = Buf.capacity();
    const std::string Got = C.Run(C.Refused, std::move(Buf));
    EXPECT_EQ(Got, "");
    EXPECT_EQ(Got.capacity(), Room);
  }
}

// The result is sized once for the most it can grow: renumbering "1" into
// four-digit numbers, times crossing 100 hours and replacing by a longer
// text do not make it grow (a grown string takes twice the room while the
// old one is still held).
TEST_F(KeptResultTest, AResultLongerThanItsTextIsNotGrownOnTheWay) {
  std::string Ones, Late;
  for (int I = 0; I < 2000; ++I) {
    Ones += "1" + N + "00:00:01,000 --> 00:00:02,000" + N + "A" + N + N;
    Late += std::to_string(I + 1) + N + "99:59:58,000 --> 99:59:59,000" + N + "A" + N + N;
  }
  TShiftOptions Shift{true, 2, 0, 0, 32000};
  struct {
    const char* Name;
    TRun Run;
    std::string Text;
  } Cases[] = {
      {"renumbering", OnLines([](const TTextLines& L, int32_t C, std::string B) {
         return NormalizeLines(L, C, TNormOptions{true, false, false}, 0, 0, std::move(B));
       }),
       Ones},
      {"shift past 100 hours", OnLines([Shift](const TTextLines& L, int32_t C, std::string B) {
         return ShiftTimingLines(L, C, Shift, std::move(B));
       }),
       Late},
      {"replace all by a longer text", ReplaceAll("A", "ABCD", true), Ones},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Fresh = C.Run(C.Text, std::string());
    ASSERT_GT(Fresh.size(), C.Text.size());
    EXPECT_LT(Fresh.capacity(), Fresh.size() + Fresh.size() / 4);
    // A kept buffer a little smaller than the text, or one that runs out
    // on the way, is replaced once by one of the bound's size, not doubled.
    for (const size_t Room : {C.Text.size() - C.Text.size() / 8, C.Text.size() + 64}) {
      SCOPED_TRACE(Room);
      std::string Kept;
      Kept.reserve(Room);
      const std::string Got = C.Run(C.Text, std::move(Kept));
      EXPECT_EQ(Got, Fresh);
      EXPECT_LT(Got.capacity(), Got.size() + Got.size() / 4);
    }
  }
}

}  // namespace
