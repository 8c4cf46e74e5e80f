#include "TextLines.h"

#include <cstring>
#include <stdexcept>

TTextLines::TTextLines(const std::vector<std::string>& Lines) {
  size_t N = 0;
  for (const std::string& L : Lines) N += L.size() + 2;
  FText.reserve(N);
  FEnds.reserve(Lines.size());
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (I) FText += "\r\n";
    FText += Lines[I];
    FEnds.push_back(static_cast<uint32_t>(FText.size()));
  }
}

int32_t TTextLines::Assign(std::string T, bool& TrailEmpty) {
  TrailEmpty = false;
  try {
    FEnds.clear();
    FLoneCrs = 0;
    if (T.size() >= UINT32_MAX) throw std::length_error("text too long");
    const char* const B = T.data();
    const char* const E = B + T.size();
    // Every CR ends one line and one more may follow: reserving exactly
    // keeps a growing list from holding up to twice the entries it needs.
    size_t Entries = 1;
    for (const char* P = B;
         (P = static_cast<const char*>(std::memchr(P, '\r', static_cast<size_t>(E - P)))) != nullptr; ++P)
      ++Entries;
    // Nor does the room of a far longer text stay with a short one.
    if (FEnds.capacity() < Entries || FEnds.capacity() / 4 > Entries + 4096) {
      std::vector<uint32_t>().swap(FEnds);
      FEnds.reserve(Entries);
    }
    bool LastBreakCrLf = true;  // the empty text counts as ending after a break
    const char* S = B;
    for (const char* P; S < E && (P = static_cast<const char*>(
                                      std::memchr(S, '\r', static_cast<size_t>(E - S)))) != nullptr;) {
      FEnds.push_back(static_cast<uint32_t>(P - B));
      // Only an LF belongs to the break; skipping any byte would lose text.
      LastBreakCrLf = P + 1 < E && P[1] == '\n';
      if (!LastBreakCrLf) ++FLoneCrs;
      S = LastBreakCrLf ? P + 2 : P + 1;
    }
    int32_t Count = static_cast<int32_t>(FEnds.size());
    if (S < E) {
      FEnds.push_back(static_cast<uint32_t>(T.size()));
      ++Count;
    } else if (LastBreakCrLf) {
      FEnds.push_back(static_cast<uint32_t>(T.size()));
      TrailEmpty = true;
    }
    FText.swap(T);
    return Count;
  } catch (...) {
    clear();
    throw;
  }
}

size_t TTextLines::SizeCrLf(size_t Count) const {
  if (Count > size()) Count = size();
  if (Count == 0) return 0;
  // Every break but the last counted one is in the text already; a lone CR
  // is one byte short of its CR LF.
  size_t N = FEnds[Count - 1] + 2;
  if (FLoneCrs > 0)
    for (size_t I = 1; I < Count; ++I) N += FEnds[I - 1] + 1 == Start(I) ? 1 : 0;
  return N;
}

bool operator==(const TTextLines& A, const std::vector<std::string>& B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < B.size(); ++I)
    if (A[I] != B[I]) return false;
  return true;
}

void AppendLinesCrLf(std::string& Out, const TTextLines& L, size_t From, size_t To) {
  const std::string& T = L.Text();
  while (From < To) {
    // A run of lines parted by CR LF is already the text to write, with
    // its last break too when that is a CR LF.
    size_t Last = To - 1;
    if (!L.AllBreaksCrLf()) {
      Last = From;
      while (Last + 1 < To && L.End(Last) + 2 == L.Start(Last + 1)) ++Last;
    }
    const size_t S = L.Start(From), E = L.End(Last);
    if (E + 1 < T.size() && T[E] == '\r' && T[E + 1] == '\n') {
      Out.append(T.data() + S, E + 2 - S);
    } else {
      Out.append(T.data() + S, E - S);
      Out.append("\r\n", 2);
    }
    From = Last + 1;
  }
}
