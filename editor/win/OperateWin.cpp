/*
 * Wraps the text-side finders for the windows. Each wrapper takes a read bracket on TextWork and
 * reads the caret from Memo1. A TBusyGuard on the starting control refuses a second run while one
 * is active. The *Find factories bind their arguments into TNavFind closures. Navigate runs a
 * closure and sends a found line to Jump or a non-empty reason to Error, and ReportNavFailure
 * turns a reason into a warning or a beep.
 */
#include "OperateWin.h"

#include "Dialogs.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "Unit1Win.h"

namespace {

// Holds the sender's Tag at 1 while a finder runs.
class TBusyGuard {
 public:
  // A null sender always counts as free and its Tag is never touched. A sender whose Tag is
  // already nonzero is busy, and that guard leaves the Tag alone, so only the outer run clears it.
  explicit TBusyGuard(TWinControl* S) : FSender(S), FFree(!S || S->Tag == 0) {
    if (FFree && FSender) FSender->Tag = 1;
  }
  ~TBusyGuard() {
    if (FFree && FSender) FSender->Tag = 0;
  }
  // Copies are deleted so the Tag is reset exactly once.
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;
  bool Free() const { return FFree; }

 private:
  TWinControl* FSender;
  bool FFree;
};

// A sender that is not a TWinControl becomes null, which the guard treats as free with no Tag.
TWinControl* SenderControl(TObject* S) { return dynamic_cast<TWinControl*>(S); }

TCaretPos Caret() {
  TCaretPos P{0, 0};
  GetCaretLineCol(CuemendForm->Memo1.get(), P);
  return P;
}

}  // namespace

std::string CheckLinePos(int32_t Line) {
  // The bracket is held while TextLines is read.
  TTextReadBracket B(TextWork);
  return CheckLinePosIn(TextWork.TextLines, Line);
}

void Navigate(const TNavFind& Find, const std::function<void(int32_t Line)>& Jump,
              const std::function<void(const std::string& ErrText)>& Error) {
  int32_t Line = 0;
  std::string Err;
  // False with an empty reason does nothing, for example a busy button or an edge step that has
  // already beeped.
  if (Find(Line, Err))
    Jump(Line);
  else if (!Err.empty())
    Error(Err);
}

void ReportNavFailure(bool Tell, const std::string& ErrText) {
  if (Tell)
    CuemendForm->ShowMess(NavFailureText(ErrText), mtWarning, false);
  else
    MessageBeepSp(0);
}

TNavFind LinePosFind(int32_t Line) {
  // This closure has no sender, so no busy guard applies.
  return [Line](int32_t& L, std::string& Err) {
    L = Line;
    Err = CheckLinePos(Line);
    return Err.empty();
  };
}

// The first or last line: a text of one line only beeps.
static bool GoEdgeLine(TWinControl* Sender, int32_t& Line, bool (*Finder)(const TTextLines&, int32_t&)) {
  TBusyGuard G(Sender);
  // A busy sender gets false without a beep.
  if (!G.Free()) return false;
  TTextReadBracket B(TextWork);
  if (Finder(TextWork.TextLines, Line)) return true;
  MessageBeepSp(0);
  return false;
}

bool GoFirstLine(TWinControl* Sender, int32_t& Line) { return GoEdgeLine(Sender, Line, GoFirstLineIn); }
bool GoLastLine(TWinControl* Sender, int32_t& Line) { return GoEdgeLine(Sender, Line, GoLastLineIn); }

// A block step over the line copy; when the copy cannot be made the jump
// that cannot be made beeps.
static bool BlockStep(TWinControl* Sender, std::string& ErrText,
                      const std::function<bool(const TTextLines&, const TCaretPos&)>& Step) {
  ErrText.clear();
  TBusyGuard G(Sender);
  if (!G.Free()) return false;
  // Any exception from the bracket, the caret read or the step beeps and gives false.
  try {
    TTextReadBracket B(TextWork);
    return Step(TextWork.TextLines, Caret());
  } catch (...) {
    MessageBeepSp(0);
    return false;
  }
}

bool GoPrevBlock(TWinControl* Sender, bool Block, int32_t& Line, std::string& ErrText) {
  return BlockStep(Sender, ErrText, [&](const TTextLines& Lines, const TCaretPos& P) {
    // The caret line and column are passed; PrevBlockFind always passes Block as true.
    return GoPrevBlockIn(Lines, P.Y, P.X, Block, Line, ErrText);
  });
}

bool GoNextBlock(TWinControl* Sender, int32_t& Line, std::string& ErrText) {
  return BlockStep(Sender, ErrText, [&](const TTextLines& Lines, const TCaretPos& P) {
    return GoNextBlockIn(Lines, P.Y, Line, ErrText);
  });
}

// NumberLine goes in as the block number wanted and comes out as its line.
bool GoBlockNumber(TWinControl* Sender, int32_t& NumberLine, int32_t Direction, std::string& ErrText) {
  ErrText.clear();
  TBusyGuard G(Sender);
  if (!G.Free()) return false;
  TTextReadBracket B(TextWork);
  const TCaretPos P = Caret();
  return GoBlockNumberIn(TextWork.TextLines, P.Y, P.X, NumberLine, Direction, ErrText);
}

bool GoTime(TWinControl* Sender, int32_t& TimeLine, int32_t Direction, std::string& ErrText, bool WithSeconds,
            bool Nearest) {
  ErrText.clear();
  TBusyGuard G(Sender);
  if (!G.Free()) return false;
  TTextReadBracket B(TextWork);
  const TCaretPos P = Caret();
  // The search uses the current text format read from the main form.
  const uint8_t Format = CuemendForm->CurrentFormat();
  return GoTimeIn(TextWork.TextLines, Format, P.Y, P.X, TimeLine, Direction, ErrText, WithSeconds, Nearest);
}

TNavFind FirstLineFind(TObject* S) {
  return [Sender = SenderControl(S)](int32_t& L, std::string&) { return GoFirstLine(Sender, L); };
}

TNavFind LastLineFind(TObject* S) {
  return [Sender = SenderControl(S)](int32_t& L, std::string&) { return GoLastLine(Sender, L); };
}

TNavFind PrevBlockFind(TObject* S) {
  return
      [Sender = SenderControl(S)](int32_t& L, std::string& Err) { return GoPrevBlock(Sender, true, L, Err); };
}

TNavFind NextBlockFind(TObject* S) {
  return [Sender = SenderControl(S)](int32_t& L, std::string& Err) { return GoNextBlock(Sender, L, Err); };
}

TNavFind BlockNumberFind(TObject* S, int32_t Number, int32_t Direction) {
  // Number and Direction are captured by value; L is seeded with the number before the call.
  return [=, Sender = SenderControl(S)](int32_t& L, std::string& Err) {
    L = Number;
    return GoBlockNumber(Sender, L, Direction, Err);
  };
}

TNavFind TimeFind(TObject* S, TDateTime Time, int32_t Direction, bool WithSeconds, bool Nearest) {
  // Wanted is computed once, when the closure is made, and then seeds L on each run.
  const int32_t Wanted = TimeToMs(!WithSeconds, Time);
  return [=, Sender = SenderControl(S)](int32_t& L, std::string& Err) {
    L = Wanted;
    return GoTime(Sender, L, Direction, Err, WithSeconds, Nearest);
  };
}
