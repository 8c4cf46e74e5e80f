/*
 * Keeps a cached line copy of the editor text, together with its length and line count, each
 * rebuilt lazily after MarkTextChanged marks them stale. Enter and Leave nest work sections: the
 * line copy is rebuilt only on the outermost Enter unless forced, so nested work sees one
 * consistent copy. The text comes from the GetText or GetTextInto callback. The Result buffer is
 * lent out by TakeResult and reclaimed by GiveBackResult and TextOpened, so large buffers are
 * reused instead of being reallocated.
 */
#include "Unit1.h"

#include <cstring>

TTextWork TextWork;

namespace {
// A buffer kept for texts of Size holds far more than they need.
bool FarBeyond(size_t Capacity, size_t Size) { return Capacity / 4 > Size && Capacity > (64u << 10); }
}  // namespace

void TTextWork::Enter(bool Force) {
  // Inside a nested section the copy is left as it is, even if it is stale, unless Force is set.
  if (TextLinesStale && (Force || TextWorkDepth == 0)) {
    RebuildTextLines();
    TextLinesStale = false;
  }
  ++TextWorkDepth;
}

void TTextWork::Leave(bool Reset) {
  --TextWorkDepth;
  // An unmatched Leave, or Reset, puts the depth back at 0 rather than letting it go negative.
  if (Reset || TextWorkDepth < 0) TextWorkDepth = 0;
}

int32_t TTextWork::TextLinesCount() const {
  const int32_t N = static_cast<int32_t>(TextLines.size());
  // The artificial empty line that Assign adds after a final CR LF, or for an empty text, is not
  // counted.
  return TextLinesTrailEmpty && N > 0 ? N - 1 : N;
}

void TTextWork::RebuildTextLines() {
  // If reading or splitting throws, this flag stays set, so the next Enter tries again.
  TextLinesStale = true;
  try {
    // The old text's room takes the new one: the two are never held together.
    std::string T = TextLines.ReleaseText();
    ReadText(T);
    // For example, a 1 MiB buffer holding 100 KB is shrunk, because 262144 is greater than 102400
    // and the capacity is above 64 KiB.
    if (FarBeyond(T.capacity(), T.size())) T.shrink_to_fit();
    const int32_t Len = static_cast<int32_t>(T.size());
    bool Trail = false;
    TextLinesTrailEmpty = false;
    FLineCount = TextLines.Assign(std::move(T), Trail);
    FLineCountStale = false;
    FTextLen = Len;
    FTextLenStale = false;
    // The trailing-line flag is set only after Assign has succeeded, so a failure leaves it false.
    TextLinesTrailEmpty = Trail;
  } catch (...) {
    TextLines.clear();
    TextLinesTrailEmpty = false;
    throw;
  }
}

int32_t TTextWork::TextLen() {
  if (FTextLenStale) {
    // The callback avoids copying the whole text just to measure it.
    if (GetTextLen) {
      FTextLen = GetTextLen();
    } else {
      std::string T;
      ReadText(T);
      FTextLen = static_cast<int32_t>(T.size());
    }
    FTextLenStale = false;
  }
  return FTextLen;
}

int32_t TTextWork::LineCount() {
  if (FLineCountStale) {
    if (GetLineCount) {
      FLineCount = GetLineCount();
    } else {  // no edit control to ask: count the text's own lines
      TTextLines Lines;
      bool Trail = false;
      std::string T;
      ReadText(T);
      // Assign returns the number of real lines, without the artificial trailing one.
      FLineCount = Lines.Assign(std::move(T), Trail);
    }
    FLineCountStale = false;
  }
  return FLineCount;
}

void TTextWork::ReadText(std::string& T) const {
  if (GetText) {
    std::string().swap(T);  // never the old text and the new one together
    T = GetText();
  } else {
    T.clear();
    if (GetTextInto) GetTextInto(T);
  }
}

void TTextWork::MarkTextChanged() {
  // All three caches become stale together; each is refreshed only when it is next asked for.
  TextLinesStale = true;
  FTextLenStale = true;
  FLineCountStale = true;
}

std::string TTextWork::TakeResult() {
  std::string S;
  // Result is left empty until GiveBackResult returns a buffer to it.
  S.swap(Result);
  S.clear();
  return S;
}

void TTextWork::GiveBackResult(std::string&& S) noexcept {
  S.clear();
  // Of the two cleared buffers, the one with the larger capacity is kept as Result.
  if (S.capacity() > Result.capacity()) Result.swap(S);
  std::string().swap(S);
}

void TTextWork::TextOpened(std::string&& Text) noexcept {
  // A Result buffer far larger than the opened text needs is dropped before the text's own buffer
  // is offered in its place.
  if (FarBeyond(Result.capacity(), Text.size())) std::string().swap(Result);
  if (FarBeyond(Text.capacity(), Text.size())) std::string().swap(Text);
  GiveBackResult(std::move(Text));
}
