// Portable half of the main window's unit: the line copy of the editor text
// with its nesting brackets and the cached text length and line count. The
// form wires the callbacks to its edit control.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TextLines.h"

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

  std::function<std::string()> GetText;  // the editor's whole text
  // The same into the given string, whose memory is reused: without
  // GetText a rebuild reads into the room of the last copy.
  std::function<void(std::string&)> GetTextInto;
  std::function<int32_t()> GetTextLen;    // its length (line breaks count two)
  std::function<int32_t()> GetLineCount;  // its lines, a trailing empty one not counted
  // Without GetTextLen / GetLineCount the values come from the text.

  // One level of the bracket around work on the copy: only the outermost
  // Enter (or a forced one) rebuilds a stale copy; Leave never takes the
  // depth below 0. The main window's BeginTextWork and EndTextWork run
  // these, and EndTextWork then refreshes a status the work left pending.
  void Enter(bool Force);
  void Leave(bool Reset);
  int32_t TextLinesCount() const;
  // Reads the text anew. A failure leaves the copy empty and stale and
  // goes on to the caller: a part of the text must never pass for all of it.
  void RebuildTextLines();
  int32_t TextLen();
  int32_t LineCount();
  // The editor text changed: the copy and both caches are out of date.
  void MarkTextChanged();
  // The whole text into T (emptied first), through GetText or GetTextInto.
  void ReadText(std::string& T) const;

  // The buffer every whole-text operation writes its new text into, kept
  // between operations: a result lands in memory touched before instead of
  // fresh pages, which cost more than the work itself.
  std::string Result;
  // Lends the kept buffer to an operation: empty, its room kept.
  std::string TakeResult();
  // Takes a buffer back once the editor holds its text (or the text was
  // refused): emptied, and the larger of it and the kept one stays.
  void GiveBackResult(std::string&& S) noexcept;
  // A text was opened and the editor holds it: a kept room far beyond its
  // size goes (a small file after a huge one must not keep the huge one's
  // memory), and the opened text's own buffer, its size and touched by the
  // reading, is given back as a result's.
  void TextOpened(std::string&& Text) noexcept;
};

// Gives a result's buffer back to the kept one however the work is left.
class TResultReturn {
 public:
  TResultReturn(TTextWork& W, std::string& S) : FWork(W), FText(S) {}
  ~TResultReturn() { FWork.GiveBackResult(std::move(FText)); }
  TResultReturn(const TResultReturn&) = delete;
  TResultReturn& operator=(const TResultReturn&) = delete;

 private:
  TTextWork& FWork;
  std::string& FText;
};

// The room to read a text of Size bytes into when it is opened: the buffer
// becomes the first whole-text operation's result (TTextWork::TextOpened),
// which may be somewhat longer than the text (longer time lines, block
// numbers). The room past the text is not touched until written.
inline size_t OpenedTextRoom(size_t Size) { return Size + Size / 4 + 4096; }

// A bracket for work that only reads the copy, closed however the work is
// left. It changes no text, so it leaves the status bar alone.
class TTextReadBracket {
 public:
  explicit TTextReadBracket(TTextWork& W) : FWork(W) { FWork.Enter(false); }
  ~TTextReadBracket() { FWork.Leave(false); }
  TTextReadBracket(const TTextReadBracket&) = delete;
  TTextReadBracket& operator=(const TTextReadBracket&) = delete;

 private:
  TTextWork& FWork;
};

// The editor's one line copy.
extern TTextWork TextWork;
