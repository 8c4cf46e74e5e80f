#include "Unit1.h"

#include <cstring>

#include "MyStrUnit.h"

TTextWork TextWork;

int32_t SplitTextLines(const std::string& T, TTextLines& Lines, bool& TrailEmpty) {
  return Lines.Assign(T, TrailEmpty);
}

void TTextWork::BeginTextWork(bool Force) {
  if (TextLinesStale && (Force || TextWorkDepth == 0)) {
    RebuildTextLines();
    TextLinesStale = false;
  }
  ++TextWorkDepth;
}

void TTextWork::EndTextWork(bool Reset) {
  --TextWorkDepth;
  if (Reset || TextWorkDepth < 0) TextWorkDepth = 0;
}

int32_t TTextWork::TextLinesCount() const {
  const int32_t N = static_cast<int32_t>(TextLines.size());
  return TextLinesTrailEmpty && N > 0 ? N - 1 : N;
}

void TTextWork::RebuildTextLines() {
  TextLinesStale = true;
  TextLines.DropText();  // the old text and the new one are never held together
  try {
    std::string T = GetText ? GetText() : std::string();
    const int32_t Len = static_cast<int32_t>(T.size());
    bool Trail = false;
    TextLinesTrailEmpty = false;
    FLineCount = TextLines.Assign(std::move(T), Trail);
    FLineCountStale = false;
    FTextLen = Len;
    FTextLenStale = false;
    TextLinesTrailEmpty = Trail;
  } catch (...) {
    TextLines.clear();
    TextLinesTrailEmpty = false;
    throw;
  }
}

int32_t TTextWork::TextLen() {
  if (FTextLenStale) {
    FTextLen = GetTextLen ? GetTextLen() : static_cast<int32_t>(GetText ? GetText().size() : 0);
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
      FLineCount = Lines.Assign(GetText ? GetText() : std::string(), Trail);
    }
    FLineCountStale = false;
  }
  return FLineCount;
}

void TTextWork::MarkTextChanged() {
  TextLinesStale = true;
  FTextLenStale = true;
  FLineCountStale = true;
}
