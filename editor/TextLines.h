// The editor text's lines as one buffer: the text itself once and where each
// line ends, so a line is read in place and runs of unchanged lines are
// copied with one append.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Sp_Procs.h"

class TTextLines {
 public:
  class iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;
    using iterator_category = std::forward_iterator_tag;
    iterator(const TTextLines* L, size_t I) : FL(L), FI(I) {}
    std::string_view operator*() const { return (*FL)[FI]; }
    iterator& operator++() {
      ++FI;
      return *this;
    }
    bool operator==(const iterator& O) const { return FI == O.FI; }
    bool operator!=(const iterator& O) const { return FI != O.FI; }

   private:
    const TTextLines* FL;
    size_t FI;
  };
  using const_iterator = iterator;
  using value_type = std::string_view;

  TTextLines() = default;
  // The given lines joined by CR LF (an empty list has no line at all):
  // a copy of lines made by hand, as tests and benchmarks make them.
  TTextLines(const std::vector<std::string>& Lines);
  TTextLines(std::initializer_list<std::string> Lines) : TTextLines(std::vector<std::string>(Lines)) {}

  // Takes T as the text and splits it: a CR ends a line, the LF right after
  // it belongs to the break, any other byte starts the next line. When the
  // text is empty or ends with CR LF one artificial empty line follows and
  // TrailEmpty is set. Returns the number of real lines. On a failure the
  // copy is left empty.
  int32_t Assign(std::string T, bool& TrailEmpty);

  size_t size() const { return FEnds.size(); }
  bool empty() const { return FEnds.empty(); }
  size_t capacity() const { return FEnds.capacity(); }
  std::string_view operator[](size_t I) const {
    const size_t S = Start(I);
    return std::string_view(FText.data() + S, FEnds[I] - S);
  }
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }

  // Where line I starts in Text() and where it ends (before its break).
  size_t Start(size_t I) const {
    if (I == 0) return 0;
    const size_t E = FEnds[I - 1];  // the CR ending the line before
    if (FLoneCrs == 0) return E + 2;
    return E + 1 < FText.size() && FText[E + 1] == '\n' ? E + 2 : E + 1;
  }
  // Every break is a CR LF: lines that follow one another are one run.
  bool AllBreaksCrLf() const { return FLoneCrs == 0; }
  size_t End(size_t I) const { return FEnds[I]; }
  const std::string& Text() const { return FText; }
  // The size of lines [0, Count) written with a CR LF after each.
  size_t SizeCrLf(size_t Count) const;

  void clear() {
    FText.clear();
    FEnds.clear();
    FLoneCrs = 0;
  }
  // Gives back the text's memory but keeps the room for the line ends.
  void DropText() {
    std::string().swap(FText);
    FEnds.clear();
    FLoneCrs = 0;
  }
  // Hands the text's buffer over for the next text to be read into; the
  // copy is left empty, the room for the line ends kept.
  std::string ReleaseText() {
    std::string T;
    T.swap(FText);
    FEnds.clear();
    FLoneCrs = 0;
    return T;
  }
  void shrink_to_fit() {
    FText.shrink_to_fit();
    FEnds.shrink_to_fit();
  }

 private:
  std::string FText;
  std::vector<uint32_t> FEnds;  // the end of each line in FText
  size_t FLoneCrs = 0;          // breaks that are a CR alone
};

bool operator==(const TTextLines& A, const std::vector<std::string>& B);
inline bool operator==(const std::vector<std::string>& B, const TTextLines& A) { return A == B; }
inline bool operator!=(const TTextLines& A, const std::vector<std::string>& B) { return !(A == B); }

// Lines [0, Count) of L written with CR LF after each (Count clamped).
inline size_t LinesSizeCrLf(const TTextLines& L, int32_t Count) {
  return Count <= 0 ? 0 : L.SizeCrLf(static_cast<size_t>(Count));
}

// Appends lines [From, To) of L with a CR LF after each: the lines that
// follow one another unchanged in the text go in one append.
void AppendLinesCrLf(std::string& Out, const TTextLines& L, size_t From, size_t To);
