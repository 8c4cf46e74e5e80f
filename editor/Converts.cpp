#include "Converts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "DatTypes.h"
#include "MyStrUnit.h"

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "words are read lowest byte first");

inline bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

// dd:dd:dd,ddd at 1-based position P.
bool HasSrtTimeShape(const std::string& T, int32_t P) {
  static const char kShape[] = "dd:dd:dd,ddd";
  if (P < 1 || P - 1 + 12 > static_cast<int32_t>(T.size())) return false;
  const char* S = T.data() + P - 1;
  for (int I = 0; I < 12; ++I) {
    if (kShape[I] == 'd' ? !IsDigitChar(S[I]) : S[I] != kShape[I]) return false;
  }
  return true;
}

// The events' format line follows "[Events]" (at P) and names "Layer,", or
// the styles header above it is [V4+ Styles] / [V4 Styles+].
bool LooksLikeAss(const std::string& T, int32_t P) {
  int32_t Q = PosText("\r\nFormat:", T, P + 8);
  if (Q > 0 && Q <= P + 14) {
    int32_t E = PosCR(T, Q + 9);
    if (E > 0 && PosTextRange("Layer,", T, Q + 9, E) > 0) return true;
  }
  int32_t R = LastPosText("\r\n[V", T, P - 10);
  if (R > 0) {
    int32_t E = PosCR(T, R + 2);
    if (E > 0) {
      const int32_t V = R + 3, S = R + 5;
      if (PosTextRange("V4+", T, V, E) > 0 && PosTextRange("Styles", T, S, E) > 0) return true;
      if (PosTextRange("V4", T, V, E) > 0 && PosTextRange("Styles+", T, S, E) > 0) return true;
    }
  }
  return false;
}

bool LooksLikeSrt(const std::string& T) {
  int32_t From = 1;
  for (int N = 0; N < 5; ++N) {
    int32_t A = PosTextRange(" --> ", T, From, 5120);
    if (A <= 13) return false;  // none, or no room for a time before it
    if (HasSrtTimeShape(T, A - 12)) return true;
    From = A + 5;
  }
  return false;
}

// Pieces and fields are a few bytes long: a plain loop beats memchr here.
inline const char* SkipTo(const char* B, const char* E, char C) {
  while (B < E && *B != C) ++B;
  return B;
}

// Just after the N-th comma from B on (below E), eight bytes a step: the
// fields before the text are a few bytes each; nullptr when fewer.
const char* AfterCommas(const char* B, const char* E, int N) {
  const uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  while (E - B >= 8) {
    uint64_t W;
    std::memcpy(&W, B, 8);
    W ^= Ones * ',';
    // A high bit per comma byte, no false ones: each byte tested on its own.
    const uint64_t Hits = ~(((W & ~Highs) + ~Highs) | W) & Highs;
    const int Count = static_cast<int>(((Hits >> 7) * Ones) >> 56);  // one per byte, summed
    if (Count < N) {
      N -= Count;
      B += 8;
      continue;
    }
    for (uint64_t H = Hits;; H &= H - 1)  // the lowest byte comes first in memory
      if (--N == 0) return B + __builtin_ctzll(H) / 8 + 1;
  }
  for (; B < E; ++B)
    if (*B == ',' && --N == 0) return B + 1;
  return nullptr;
}

// One piece of an ASS time: leading blanks, then decimal digits only.
bool PieceValue(const char* B, const char* E, int32_t& Value) {
  while (B < E && IsBlank(*B)) ++B;
  if (B == E) return false;
  int32_t V = 0;
  for (; B < E; ++B) {
    if (!IsDigitChar(*B)) return false;
    V = V * 10 + (*B - '0');
    if (V > 9999) return false;  // far beyond any width
  }
  Value = V;
  return true;
}

char* PutZeroPadded(char* Out, int32_t Value, int Width) {
  for (int I = Width - 1; I >= 0; --I) {
    Out[I] = static_cast<char>('0' + Value % 10);
    Value /= 10;
  }
  return Out + Width;
}

// Reads the time in the field after the first comma at or after Pos (in
// [Pos, E)) and writes hh:mm:ss,mmm (12 bytes) to Out; on success Pos is
// left on the comma that ends the fraction.
bool ReadAssTime(const char*& Pos, const char* E, char* Out) {
  const char* C = SkipTo(Pos, E, ',');
  if (C == E) return false;
  const char* B = C + 1;
  // The usual h:mm:ss.cc (or hh:), written without the piece-by-piece reading.
  int H = 0;  // hour digits
  if (E - B >= 3 && IsDigitChar(B[0])) H = B[1] == ':' ? 1 : IsDigitChar(B[1]) && B[2] == ':' ? 2 : 0;
  if (H > 0 && E - B >= H + 10) {
    const char* M = B + H + 1;
    // mm:ss.cc as one word: the shape's bytes give 0 where they are met,
    // digits 0..9, and the 6 added to a digit does not reach bit 4.
    uint64_t X;
    std::memcpy(&X, M, 8);
    const uint64_t Y = X ^ 0x30302E30303A3030ull, Digits = 0xFFFF00FFFF00FFFFull;
    if ((Y & ~Digits) == 0 && (Y & 0xF0F0F0F0F0F0F0F0ull) == 0 &&
        ((Y + 0x0606060606060606ull) & 0x1010101010101010ull) == 0 && M[8] == ',') {
      Out[0] = H == 1 ? '0' : B[0];
      Out[1] = B[H - 1];
      Out[2] = ':';
      X ^= static_cast<uint64_t>('.' ^ ',') << 40;  // mm:ss,cc
      std::memcpy(Out + 3, &X, 8);
      Out[11] = '0';
      Pos = M + 8;
      return true;
    }
  }
  const char Seps[4] = {':', ':', '.', ','};
  int32_t V[4];
  for (int I = 0; I < 4; ++I) {
    const char* S = SkipTo(B, E, Seps[I]);
    if (S == E || !PieceValue(B, S, V[I])) return false;
    if (I == 3 && S - B <= 2) V[I] *= 10;  // hundredths become thousandths
    if (V[I] > (I < 3 ? 99 : 999)) return false;
    Pos = S;
    B = S + 1;
  }
  for (int I = 0; I < 4; ++I) {
    Out = PutZeroPadded(Out, V[I], I < 3 ? 2 : 3);
    if (I < 3) *Out++ = I < 2 ? ':' : ',';
  }
  return true;
}

// The next place of one byte after a position, found with memchr and kept
// while the positions asked for stay below it: each byte is looked at once.
struct TNextByte {
  explicit TNextByte(char C) : Byte(C) {}
  const char* After(const char* P, const char* E) {
    if (At <= P) {
      const void* F = P + 1 < E ? std::memchr(P + 1, Byte, static_cast<size_t>(E - P - 1)) : nullptr;
      At = F ? static_cast<const char*>(F) : E;
    }
    return At;
  }
  const char Byte;
  const char* At = nullptr;
};

inline const char* SkipBlanks(const char* B, const char* E) {
  while (B < E && IsBlank(*B)) ++B;
  return B;
}

// The drawing mode after a tag group: "\p" with a number switches it, on
// above 0 ("\pos" and "\pbo" are other tags).
void ScanDrawingTags(const char* P, const char* E, bool& Drawing) {
  while (E - P >= 3) {
    // Groups mostly start with their tag.
    if (*P != '\\') P = static_cast<const char*>(std::memchr(P, '\\', static_cast<size_t>(E - P - 2)));
    if (!P) return;
    if (P[1] == 'p' && IsDigitChar(P[2])) {
      bool On = false;
      for (P += 2; P < E && IsDigitChar(*P); ++P) On = On || *P != '0';
      Drawing = On;
    } else {
      ++P;
    }
  }
}

// Writes the text of a dialogue event from W on as SRT lines: tag groups go
// (an unclosed "{" and what follows stay), "\h" is a blank, each "\N" (any
// case) breaks the line and the blanks after it go, drawings give no text,
// and no line of the result is empty or blank. No more bytes are written
// than read. Returns the end of what was written, W when nothing is left.
char* PutDialogueText(char* W, const char* P, const char* E) {
  char* const TextStart = W;
  char* LineStart = W;
  bool LineBlank = true, SkipBlank = false, Drawing = false, Unclosed = false;
  auto Put = [&](const char* B, const char* R) {
    if (Drawing) return;
    if (SkipBlank) {
      B = SkipBlanks(B, R);
      if (B == R) return;
      SkipBlank = false;
    }
    if (LineBlank && SkipBlanks(B, R) != R) LineBlank = false;
    std::memcpy(W, B, static_cast<size_t>(R - B));
    W += R - B;
  };
  TNextByte NextSlash('\\'), NextBrace('{');
  while (P < E) {
    const char C = *P;
    if (C == '{' && !Unclosed) {
      const void* Close = std::memchr(P + 1, '}', static_cast<size_t>(E - P - 1));
      if (Close) {
        ScanDrawingTags(P + 1, static_cast<const char*>(Close), Drawing);
        P = static_cast<const char*>(Close) + 1;
        continue;
      }
      Unclosed = true;  // no "}" anywhere after: the rest is plain text
    }
    if (C == '\\' && E - P >= 2) {
      const char Next = P[1];
      if (Next == 'N' || Next == 'n') {
        P += 2;
        if (Drawing) continue;
        if (LineBlank) {
          W = LineStart;  // an empty or blank piece makes no line
        } else {
          // Every line loses its trailing blanks, not only the last one.
          while (IsBlank(W[-1])) --W;
          std::memcpy(W, CrLf, 2);
          W += 2;
          LineStart = W;
          LineBlank = true;
        }
        SkipBlank = true;
        continue;
      }
      if (Next == 'h') {
        static const char kBlank = ' ';
        Put(&kBlank, &kBlank + 1);
        P += 2;
        continue;
      }
    }
    // Up to the next tag group or backslash in one piece.
    const char* R = NextSlash.After(P, E);
    if (!Unclosed) R = std::min(R, NextBrace.After(P, E));
    Put(P, R);
    P = R;
  }
  // The last line loses its trailing blanks; a blank last line goes with
  // the break before it.
  while (W > LineStart && IsBlank(W[-1])) --W;
  if (W == LineStart && LineStart > TextStart) W = LineStart - 2;
  return W;
}

// Room in the result's own bytes: it is sized a step ahead of what is
// written (within its capacity while that suffices, so that a kept buffer
// is reused as it is) and cut to what was written at the end.
class TResultRoom {
 public:
  explicit TResultRoom(std::string& Out) : Out(Out), Used(Out.size()) {}
  ~TResultRoom() { Out.resize(Used); }
  // Room for N bytes at the end of what is written.
  char* Get(size_t N) {
    if (Out.size() - Used < N) Out.resize(std::max(Used + N, std::min(Out.capacity(), Used + kStep)));
    return &Out[Used];
  }
  void Commit(const char* End) { Used = static_cast<size_t>(End - Out.data()); }

 private:
  static const size_t kStep = 16384;  // a few pages: little is cleared ahead in vain
  std::string& Out;
  size_t Used;
};

// Line starts for rising positions, each byte looked at once: a long line
// with many "Dialogue" words must not be scanned back again for each.
struct TLineStarts {
  int32_t Scanned = 0;  // bytes 1 .. Scanned looked at
  int32_t Start = 1;    // start of the line after them
  int32_t At(const std::string& T, int32_t P) {
    const char* Low = T.data() + Scanned;
    for (const char* Q = T.data() + P - 1; Q > Low;) {
      if (*--Q == '\n') {
        Start = static_cast<int32_t>(Q - T.data()) + 2;
        break;
      }
    }
    Scanned = P - 1;
    return Start;
  }
};

const size_t kTimeLineLen = 29;  // hh:mm:ss,mmm --> hh:mm:ss,mmm

// The next block number in decimal, counted up in place.
struct TBlockNumber {
  char Digits[12] = {'1'};
  int Len = 1;
  void Next() {
    int I = Len - 1;
    while (I >= 0 && Digits[I] == '9') Digits[I--] = '0';
    if (I >= 0) {
      ++Digits[I];
    } else {
      std::memmove(Digits + 1, Digits, static_cast<size_t>(Len++));
      Digits[0] = '1';
    }
  }
};

}  // namespace

TSubFormat DetectFormat(const std::string& Text) {
  if (Text.empty()) return sfNone;
  if (PosTextRange("[Script Info]", Text, 1, 20) > 0) {
    int32_t P = PosText("[Events]", Text, 13);
    if (P > 0 && PosText("\r\nDialogue:", Text, P + 10) > 0) return LooksLikeAss(Text, P) ? sfAss : sfSsa;
  }
  return LooksLikeSrt(Text) ? sfSrt : sfNone;
}

TSubFormat DetectFormatOfLines(const TTextLines& Lines) {
  std::string Text;
  Text.reserve(Lines.Text().size() + 2 * Lines.size());
  AppendLinesCrLf(Text, Lines, 0, Lines.size());
  return DetectFormat(Text);
}

std::string ConvertFailText(TSubFormat Target, bool Replaced) {
  std::string S =
      "Ошибка! Сбой при попытке осуществить конвертацию текста в " + FormatName(Target, true) + "!";
  if (!Replaced) S += " Текст оставлен без изменений.";
  return S;
}

std::string FormatName(TSubFormat Format, bool LowerCase) {
  switch (Format) {
    case sfSrt:
      return LowerCase ? "srt" : "SRT";
    case sfAss:
      return LowerCase ? "ass" : "ASS";
    case sfSsa:
      return LowerCase ? "ssa" : "SSA";
    default:
      return "???";
  }
}

TConvertReport ConvertAssToSrt(const std::string& Text, const std::string& FmtName, std::string& Result) {
  TConvertReport Rep;
  const int32_t Len = static_cast<int32_t>(Text.size());
  const char* Base = Text.data();
  const char* End = Base + Len;
  static const std::string kDialogue = "Dialogue";
  TBlockNumber Number;
  TLineStarts LineStarts;
  TResultRoom Out(Result);
  int32_t From = 1;
  bool Reserved = false;
  while (From >= 1 && From <= Len) {
    // Mostly the next line is the next dialogue line.
    int32_t P = Len - From >= 10 && std::memcmp(Base + From - 1, "\r\nDialogue", 10) == 0
                    ? From + 2
                    : PosText(kDialogue, Text, From);
    if (P == 0) break;
    if (P > 1 && Base[P - 2] != '\n') {
      const int32_t L = LineStarts.At(Text, P);
      const char* S = Base + L - 1;
      const int32_t Room = Len - L + 1;
      bool Comment =
          S[0] == ';' || (Room >= 2 && ((S[0] == '!' && S[1] == ':') || (S[0] == '/' && S[1] == '/')));
      if (Comment) {
        // Every further occurrence on a comment line is skipped too.
        const char* Lf = static_cast<const char*>(std::memchr(Base + P - 1, '\n', Len - P + 1));
        From = Lf ? static_cast<int32_t>(Lf - Base) + 2 : Len + 1;
        continue;
      }
    }
    if (!Reserved) {
      // SRT blocks mostly take less room than the dialogue lines they come from.
      const size_t Need = Result.size() + static_cast<size_t>(Len - P + 1);
      if (Result.capacity() < Need) Result.reserve(Need);
      Reserved = true;
    }
    const char* B = Base + P - 1;
    const char* Cr = static_cast<const char*>(std::memchr(B, '\r', End - B));
    const char* E = Cr ? Cr : End;
    From = Cr ? static_cast<int32_t>(Cr - Base) + 1 : Len + 1;
    B = SkipBlanks(B, E);
    while (E > B && IsBlank(E[-1])) --E;

    // Number, CR LF, time line, CR LF, the text and CR LF CR LF, written in
    // place: the text takes no more than its line.
    char* const Head = Out.Get(sizeof(Number.Digits) + 2 + kTimeLineLen + 2 + static_cast<size_t>(E - B) + 4);
    std::memcpy(Head, Number.Digits, sizeof(Number.Digits));
    char* W = Head + Number.Len;
    std::memcpy(W, CrLf, 2);
    char* const Times = W + 2;
    const char* Pos = B + 8;  // past the word "Dialogue"
    bool Ok = ReadAssTime(Pos, E, Times) && ReadAssTime(Pos, E, Times + 17);
    // The text follows the 9th comma; good times hold no comma, so Pos is
    // on the 3rd.
    const char* T = Ok ? AfterCommas(Pos + 1, E, 6) : E;
    Ok = Ok && T != nullptr;
    if (!Ok) {
      ++Rep.Errors;
      continue;
    }
    std::memcpy(Times + 12, " --> ", 5);
    W = Times + kTimeLineLen;
    std::memcpy(W, CrLf, 2);
    W += 2;
    char* const TextEnd = PutDialogueText(W, T, E);
    if (TextEnd == W) {
      ++Rep.Errors;
      continue;
    }
    std::memcpy(TextEnd, "\r\n\r\n", 4);
    Out.Commit(TextEnd + 4);
    ++Rep.Blocks;
    Number.Next();
  }
  Rep.Mess = "Конвертация из " + FmtName + " в srt: Блоков добавлено: " + std::to_string(Rep.Blocks) +
             ", ошибок при конвертации: " + std::to_string(Rep.Errors);
  Rep.Kind = (Rep.Errors == 0 && Rep.Blocks > 0) ? mtInformation : mtWarning;
  return Rep;
}

TConvertPlan ConvertTextPlan(const std::string& Text, TSubFormat Current, TSubFormat Target,
                             std::string Buf) {
  TConvertPlan Plan;
  Plan.NewText.swap(Buf);
  Plan.NewText.clear();
  if (TrimRightLen(Text) < 10) return Plan;
  Plan.HasMess = true;
  Plan.Kind = mtInformation;
  if (Current == sfNone) {
    Plan.Mess = "Формат текста не удалось определить. Невозможно выполнить конвертацию!";
    return Plan;
  }
  if (Current == Target) {
    Plan.Mess = "Текст уже имеет формат субтитров " + FormatName(Target, false) + OperationCancelledMsg;
    return Plan;
  }
  Plan.ResetFindErr = true;
  if (Target != sfSrt) {
    Plan.HasMess = false;
    return Plan;
  }
  // SRT blocks mostly take less room than the text they come from; where
  // they take more the conversion grows the result.
  PrepareResult(Plan.NewText, Text.size());
  Plan.Report = ConvertAssToSrt(Text, FormatName(Current, true), Plan.NewText);
  Plan.Mess = Plan.Report.Mess;
  Plan.Kind = Plan.Report.Kind;
  Plan.Replace = Plan.Report.Blocks > 0;
  if (!Plan.Replace) Plan.NewText.clear();
  return Plan;
}
