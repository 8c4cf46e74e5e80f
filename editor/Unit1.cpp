#include "Unit1.h"

#include <cstring>

#include "MyStrUnit.h"

TTextWork TextWork;

int32_t SplitTextLines(const std::string& T, std::vector<std::string>& Lines, bool& TrailEmpty) {
  const int32_t Len = static_cast<int32_t>(T.size());
  size_t N = 0;
  // Assigning into the entries already there reuses their buffers.
  auto Put = [&](int32_t From, int32_t Count) {
    if (N < Lines.size())
      Lines[N].assign(T, static_cast<size_t>(From - 1), static_cast<size_t>(Count));
    else
      Lines.emplace_back(T, static_cast<size_t>(From - 1), static_cast<size_t>(Count));
    ++N;
  };
  TrailEmpty = false;
  // Every CR ends one entry and one more may follow: reserving exactly
  // keeps a growing list from holding up to twice the entries it needs.
  size_t Entries = 1;
  for (const char *P = T.data(), *E = P + T.size();
       (P = static_cast<const char*>(std::memchr(P, '\r', static_cast<size_t>(E - P)))) != nullptr; ++P)
    ++Entries;
  if (Lines.capacity() < Entries) Lines.reserve(Entries);
  int32_t LineCount = 0;
  try {
    int32_t S = 1;
    bool LastBreakCrLf = true;  // the empty text counts as ending after a break
    for (int32_t P = PosCR(T, S); P != 0; P = PosCR(T, S)) {
      Put(S, P - S);
      // Only an LF belongs to the break; skipping any byte would lose text.
      LastBreakCrLf = P < Len && T[static_cast<size_t>(P)] == '\n';
      S = LastBreakCrLf ? P + 2 : P + 1;
    }
    LineCount = static_cast<int32_t>(N);
    if (S <= Len) {
      Put(S, Len - S + 1);
      ++LineCount;
    } else if (LastBreakCrLf) {
      Put(1, 0);
      TrailEmpty = true;
    }
  } catch (...) {
    Lines.resize(N);  // what was appended so far
    throw;
  }
  Lines.resize(N);
  return LineCount;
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
  const std::string T = GetText ? GetText() : std::string();
  FTextLen = static_cast<int32_t>(T.size());
  FTextLenStale = false;
  try {
    bool Trail = false;
    TextLinesTrailEmpty = false;
    FLineCount = SplitTextLines(T, TextLines, Trail);
    FLineCountStale = false;
    TextLinesTrailEmpty = Trail;
  } catch (...) {
    // A failed rebuild keeps the lines read so far; the work goes on with them.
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
      std::vector<std::string> Lines;
      bool Trail = false;
      FLineCount = SplitTextLines(GetText ? GetText() : std::string(), Lines, Trail);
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
