#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1.h"

namespace {

typedef std::vector<std::string> TLines;

TEST(TextLinesAssign, Table) {
  struct {
    std::string Text;
    TLines Lines;
    bool TrailEmpty;
    int32_t Count;
  } const Cases[] = {
      {"", {""}, true, 0},
      {"a\r\n", {"a", ""}, true, 1},
      {"a\r\nb", {"a", "b"}, false, 2},
      {"a\r\n\r\n", {"a", "", ""}, true, 2},
      {"a\r\nb\r\n", {"a", "b", ""}, true, 2},
      {"\r\n", {"", ""}, true, 1},
      {"ab", {"ab"}, false, 1},
      // A lone CR ends its line and the byte after it is kept.
      {"a\rb", {"a", "b"}, false, 2},
      {"a\rbc\r\nd", {"a", "bc", "d"}, false, 3},
      {"a\r\r\n", {"a", "", ""}, true, 2},
      // Ending in a lone CR: no entry after it and no artificial one.
      {"a\r", {"a"}, false, 1},
      {"\r", {""}, false, 1},
      // Only CR breaks lines.
      {"a\nb", {"a\nb"}, false, 1},
  };
  for (const auto& C : Cases) {
    TTextLines L = TLines{"stale", "entries", "from", "before", "x"};
    bool Trail = !C.TrailEmpty;
    EXPECT_EQ(L.Assign(C.Text, Trail), C.Count) << ::testing::PrintToString(C.Text);
    EXPECT_EQ(L, C.Lines) << ::testing::PrintToString(C.Text);
    EXPECT_EQ(Trail, C.TrailEmpty) << ::testing::PrintToString(C.Text);
  }
}

// Every whole-text result is rebuilt from the lines: nothing may be lost.
TEST(TextLinesAssign, JoinGivesBackTheTextWithCrLfBreaks) {
  const std::string T = "1\r\n00:00:01,000 --> 00:00:02,000\rТекст\r\n\r\nконец";
  TTextLines L;
  bool Trail = false;
  L.Assign(T, Trail);
  std::string Joined;
  for (size_t i = 0; i < L.size(); ++i) (Joined += i ? "\r\n" : "") += L[i];
  EXPECT_EQ(Joined, "1\r\n00:00:01,000 --> 00:00:02,000\r\nТекст\r\n\r\nконец");
}

// A fresh copy holds no spare entries: a million-block text's list would
// otherwise take up to twice its size.
TEST(TextLinesAssign, FreshListHoldsNoSpareEntries) {
  struct {
    std::string Text;
    size_t Entries;
  } const Cases[] = {
      {"", 1},
      {"a\r\nb\r\nc", 3},
      {"1\r\n00:00:01,000 --> 00:00:02,000\r\nText\r\n\r\n", 5},
      {[] {
         std::string S;
         for (int I = 0; I < 1000; ++I) S += "line\r\n";
         return S;
       }(),
       1001},
  };
  for (const auto& C : Cases) {
    TTextLines L;
    bool Trail = false;
    L.Assign(C.Text, Trail);
    EXPECT_EQ(L.size(), C.Entries) << ::testing::PrintToString(C.Text.substr(0, 40));
    EXPECT_EQ(L.capacity(), C.Entries) << ::testing::PrintToString(C.Text.substr(0, 40));
  }
}

// ---------------------------------------------------------------------------

// Lines are read in place: each view is the bytes between the breaks, and a
// copy made by hand reads back the same lines.
TEST(TextLinesBuffer, ViewsStartsAndHandMadeCopies) {
  struct {
    std::string Text;
    std::vector<size_t> Starts;
  } const Cases[] = {
      {"", {0}},          {"a\r\nbc\rd", {0, 3, 6}}, {"a\r\r\n", {0, 2, 4}}, {"\r\n\r\n", {0, 2, 4}},
      {"x\n\ry", {0, 3}},
  };
  for (const auto& C : Cases) {
    TTextLines L;
    bool Trail = false;
    L.Assign(C.Text, Trail);
    ASSERT_EQ(L.size(), C.Starts.size()) << ::testing::PrintToString(C.Text);
    std::vector<std::string> Back;
    for (size_t I = 0; I < L.size(); ++I) {
      EXPECT_EQ(L.Start(I), C.Starts[I]) << ::testing::PrintToString(C.Text) << " line " << I;
      EXPECT_EQ(L[I].data(), L.Text().data() + L.Start(I)) << "read in place";
      Back.emplace_back(L[I]);
    }
    std::vector<std::string> Iterated;
    for (std::string_view V : L) Iterated.emplace_back(V);
    EXPECT_EQ(Iterated, Back);
    const TTextLines Hand(Back);
    EXPECT_EQ(Hand, Back) << ::testing::PrintToString(C.Text);
  }
  EXPECT_TRUE(TTextLines(TLines{}).empty());
}

// The whole-text writers copy runs of lines: every line with CR LF after
// it, whatever break it had, and the size known beforehand is exact.
TEST(TextLinesBuffer, AppendWritesEachLineWithCrLf) {
  struct {
    std::string Text;
    size_t From, To;
    std::string Want;
  } const Cases[] = {
      {"a\r\nb\r\nc", 0, 3, "a\r\nb\r\nc\r\n"},
      {"a\r\nb\r\nc", 1, 2, "b\r\n"},
      {"a\rb\r\nc\rd", 0, 4, "a\r\nb\r\nc\r\nd\r\n"},
      {"a\rb\r\nc\rd", 1, 3, "b\r\nc\r\n"},
      {"a\r\n", 0, 2, "a\r\n\r\n"},
      {"a\r\nb", 1, 1, ""},
  };
  for (const auto& C : Cases) {
    TTextLines L;
    bool Trail = false;
    L.Assign(C.Text, Trail);
    std::string Out = "<";
    AppendLinesCrLf(Out, L, C.From, C.To);
    EXPECT_EQ(Out, "<" + C.Want) << ::testing::PrintToString(C.Text) << " " << C.From << ".." << C.To;
    if (C.From == 0) {
      EXPECT_EQ(LinesSizeCrLf(L, static_cast<int32_t>(C.To)), C.Want.size())
          << ::testing::PrintToString(C.Text);
    }
  }
}

// ---------------------------------------------------------------------------

class TextWorkTest : public ::testing::Test {
 protected:
  std::string Text;
  int Reads = 0, LenAsks = 0, CountAsks = 0;
  TTextWork W;

  void SetUp() override {
    W.GetText = [this] {
      ++Reads;
      return Text;
    };
    W.GetTextLen = [this] {
      ++LenAsks;
      return static_cast<int32_t>(Text.size());
    };
    W.GetLineCount = [this] {
      ++CountAsks;
      TTextLines L;
      bool T;
      return L.Assign(Text, T);
    };
  }
  void Change(const std::string& T) {
    Text = T;
    W.MarkTextChanged();
  }
};

TEST_F(TextWorkTest, EmptyText) {
  W.Enter(false);
  W.Leave(false);
  EXPECT_EQ(W.TextLines, TLines{""});
  EXPECT_TRUE(W.TextLinesTrailEmpty);
  EXPECT_EQ(W.TextLinesCount(), 0);
  EXPECT_EQ(W.LineCount(), 0);
  EXPECT_EQ(W.TextLen(), 0);
}

TEST_F(TextWorkTest, RebuildFillsBothCaches) {
  Change("a\r\n");
  W.Enter(false);
  W.Leave(false);
  EXPECT_EQ(W.TextLinesCount(), 1);
  EXPECT_EQ(W.TextLen(), 3);
  EXPECT_EQ(W.LineCount(), 1);
  EXPECT_EQ(LenAsks, 0);
  EXPECT_EQ(CountAsks, 0);

  Change("a\r\nb");
  EXPECT_EQ(W.TextLen(), 4);
  EXPECT_EQ(W.LineCount(), 2);
  EXPECT_EQ(W.TextLen(), 4);
  EXPECT_EQ(LenAsks, 1);
  EXPECT_EQ(CountAsks, 1);
  EXPECT_EQ(W.TextLinesCount(), 1);  // the copy is not rebuilt by the caches
}

TEST_F(TextWorkTest, InnerBracketReadsTheOldCopy) {
  Change("old");
  W.Enter(false);
  Change("new\r\ntext");
  W.Enter(false);
  EXPECT_EQ(W.TextLines, TLines{"old"});
  EXPECT_EQ(W.TextWorkDepth, 2);
  W.Leave(false);
  W.Leave(false);
  EXPECT_TRUE(W.TextLinesStale);
  W.Enter(false);
  EXPECT_EQ(W.TextLines, (TLines{"new", "text"}));
  EXPECT_FALSE(W.TextLinesStale);
  W.Leave(false);
  EXPECT_EQ(Reads, 2);
}

TEST_F(TextWorkTest, CurrentCopyIsNotReadAgain) {
  Change("x");
  W.Enter(false);
  W.Leave(false);
  W.Enter(false);
  W.Leave(false);
  EXPECT_EQ(Reads, 1);
}

TEST_F(TextWorkTest, ForcedInnerBracketRebuilds) {
  Change("old");
  W.Enter(false);
  Change("new");
  W.Enter(true);
  EXPECT_EQ(W.TextLines, TLines{"new"});
  W.Leave(false);
  W.Leave(false);
  EXPECT_EQ(W.TextWorkDepth, 0);
}

TEST_F(TextWorkTest, DepthNeverGoesNegative) {
  Change("a");
  W.Enter(false);
  W.Leave(false);
  W.Leave(false);
  W.Leave(false);
  EXPECT_EQ(W.TextWorkDepth, 0);
  Change("b");
  W.Enter(false);
  EXPECT_EQ(W.TextLines, TLines{"b"});
  EXPECT_EQ(W.TextWorkDepth, 1);
  W.Enter(false);
  W.Leave(true);  // reset closes every bracket
  EXPECT_EQ(W.TextWorkDepth, 0);
}

TEST_F(TextWorkTest, BracketClosesOnException) {
  try {
    TTextReadBracket B(W);
    EXPECT_EQ(W.TextWorkDepth, 1);
    throw std::runtime_error("fail");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(W.TextWorkDepth, 0);
}

// A read that fails leaves no copy to pass for the text: the copy is empty
// and stale, the failure reaches the caller, and the next bracket reads again.
TEST_F(TextWorkTest, AFailedRebuildLeavesNoCopyAndReachesTheCaller) {
  Change("old\r\ntext");
  W.Enter(false);
  W.Leave(false);
  ASSERT_EQ(W.TextLines, (TLines{"old", "text"}));
  Change("new");
  W.GetText = []() -> std::string { throw std::bad_alloc(); };
  EXPECT_THROW(W.Enter(false), std::bad_alloc);
  EXPECT_TRUE(W.TextLines.empty());
  EXPECT_TRUE(W.TextLinesStale);
  EXPECT_FALSE(W.TextLinesTrailEmpty);
  EXPECT_EQ(W.TextLinesCount(), 0);
  EXPECT_EQ(W.TextWorkDepth, 0);
  {
    W.GetText = []() -> std::string { throw std::bad_alloc(); };
    EXPECT_THROW(TTextReadBracket B(W), std::bad_alloc);
    EXPECT_EQ(W.TextWorkDepth, 0);
  }
  W.GetText = [this] { return Text; };
  W.Enter(false);
  EXPECT_EQ(W.TextLines, TLines{"new"});
  EXPECT_FALSE(W.TextLinesStale);
  W.Leave(false);
}

// With GetTextInto the copy reads into the memory of the last one; a
// failure still leaves no copy behind, and a far shorter text does not keep
// a long one's room.
TEST_F(TextWorkTest, ARebuildReadsIntoTheLastCopysMemory) {
  int Into = 0;
  W.GetText = nullptr;
  W.GetTextInto = [this, &Into](std::string& S) {
    ++Into;
    S.append(Text);
  };
  const std::string Long(200000, 'x');
  Change(Long + "\r\nend");
  W.Enter(false);
  W.Leave(false);
  const char* Memory = W.TextLines.Text().data();
  Change("ab\r\ncd");
  W.Enter(false);
  W.Leave(false);
  EXPECT_EQ(W.TextLines, (TLines{"ab", "cd"}));
  EXPECT_EQ(W.TextLines.Text(), "ab\r\ncd");
  EXPECT_EQ(W.TextLen(), 6);
  EXPECT_EQ(Reads, 0);
  EXPECT_EQ(Into, 2);
  EXPECT_LT(W.TextLines.Text().capacity(), Long.size()) << "the long text's room is given back";
  Change(Long + "\r\nend");
  W.Enter(false);
  W.Leave(false);
  Memory = W.TextLines.Text().data();
  Change(Long.substr(1000) + "\r\nnew");
  W.Enter(false);
  W.Leave(false);
  EXPECT_EQ(W.TextLines.Text().data(), Memory);
  EXPECT_EQ(W.TextLines, (TLines{Long.substr(1000), "new"}));
  Change("new");
  W.GetTextInto = [](std::string& S) {
    S = "half";
    throw std::bad_alloc();
  };
  EXPECT_THROW(W.Enter(false), std::bad_alloc);
  EXPECT_TRUE(W.TextLines.empty());
  EXPECT_TRUE(W.TextLines.Text().empty());
  EXPECT_TRUE(W.TextLinesStale);
  EXPECT_EQ(W.TextWorkDepth, 0);
}

// The kept result buffer: lent empty, taken back emptied keeping the larger
// room, and given back when a far shorter text is opened.
TEST(KeptResult, LentEmptyTakenBackLargerAndDroppedForAFarShorterText) {
  TTextWork W;
  std::string Big(1 << 20, 'x');
  const char* Memory = Big.data();
  W.GiveBackResult(std::move(Big));
  EXPECT_TRUE(W.Result.empty());
  EXPECT_EQ(W.Result.data(), Memory);
  W.GiveBackResult(std::string(1000, 'y'));  // smaller: the kept one stays
  EXPECT_EQ(W.Result.data(), Memory);
  std::string Lent = W.TakeResult();
  EXPECT_EQ(Lent.data(), Memory);
  EXPECT_TRUE(Lent.empty());
  EXPECT_TRUE(W.Result.empty());
  Lent = "some result";
  W.GiveBackResult(std::move(Lent));
  EXPECT_EQ(W.Result.data(), Memory);
  EXPECT_EQ(W.Result, "");
  // A text of a third of the room keeps it; its own buffer goes.
  W.TextOpened(std::string((1 << 20) / 3, 'z'));
  EXPECT_EQ(W.Result.data(), Memory);
  // An opened text larger than the room brings its own, touched buffer.
  std::string Opened(2 << 20, 'o');
  const char* OpenedMemory = Opened.data();
  W.TextOpened(std::move(Opened));
  EXPECT_EQ(W.Result.data(), OpenedMemory);
  EXPECT_TRUE(W.Result.empty());
  // A text far shorter than the room: the room goes.
  W.TextOpened(std::string(100, 's'));
  EXPECT_LT(W.Result.capacity(), size_t(1) << 20);
}

TEST_F(TextWorkTest, FallbacksWithoutEditorCallbacks) {
  TTextWork Bare;
  std::string T = "a\r\nb\r\n";
  Bare.GetText = [&T] { return T; };
  EXPECT_EQ(Bare.TextLen(), 6);
  EXPECT_EQ(Bare.LineCount(), 2);
}

}  // namespace
