// Portable half of the main window's unit: the line copy of the editor text
// with its nesting brackets and the cached text length and line count. The
// form wires the callbacks to its edit control.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TextLines.h"

// Lines := a copy of T split at its line breaks (TTextLines::Assign).
int32_t SplitTextLines(const std::string& T, TTextLines& Lines, bool& TrailEmpty);

class TTextWork {
 public:
  TTextLines TextLines;
  bool TextLinesStale = true;
  bool TextLinesTrailEmpty = false;
  int32_t TextWorkDepth = 0;

  // Caches, refreshed by every rebuild.
  int32_t FTextLen = 0;
  bool FTextLenStale = true;
  int32_t FLineCount = 0;
  bool FLineCountStale = true;

  std::function<std::string()> GetText;   // the editor's whole text
  std::function<int32_t()> GetTextLen;    // its length (line breaks count two)
  std::function<int32_t()> GetLineCount;  // its lines, a trailing empty one not counted
  // Without GetTextLen / GetLineCount the values come from GetText.

  // Only the outermost bracket (or a forced one) rebuilds a stale copy.
  void BeginTextWork(bool Force);
  void EndTextWork(bool Reset);
  int32_t TextLinesCount() const;
  // Reads the text anew. A failure leaves the copy empty and stale and
  // goes on to the caller: a part of the text must never pass for all of it.
  void RebuildTextLines();
  int32_t TextLen();
  int32_t LineCount();
  // The editor text changed: the copy and both caches are out of date.
  void MarkTextChanged();
};

// Closes the bracket however the work is left.
class TTextWorkBracket {
 public:
  explicit TTextWorkBracket(TTextWork& W) : FWork(W) { FWork.BeginTextWork(false); }
  ~TTextWorkBracket() { FWork.EndTextWork(false); }
  TTextWorkBracket(const TTextWorkBracket&) = delete;
  TTextWorkBracket& operator=(const TTextWorkBracket&) = delete;

 private:
  TTextWork& FWork;
};

// The editor's one line copy.
extern TTextWork TextWork;
