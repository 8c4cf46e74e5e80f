// Portable half of the main window's unit: the line copy of the editor text
// with its nesting brackets and the cached text length and line count. The
// form wires the callbacks to its edit control.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Splits T at line breaks into Lines (reusing its strings). A CR ends a line;
// the LF right after it belongs to the break, any other byte starts the next
// line. When the text is empty or ends with CR LF one artificial empty entry
// is appended and TrailEmpty is set. Returns the number of real lines.
int32_t SplitTextLines(const std::string& T, std::vector<std::string>& Lines, bool& TrailEmpty);

class TTextWork {
 public:
  std::vector<std::string> TextLines;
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
