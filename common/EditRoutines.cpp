#include "EditRoutines.h"

#include "MyStrUnit.h"

bool LimitTextLength(std::string& Text, int32_t MaxLen) {
  if (MaxLen < 0) MaxLen = 0;
  if (Text.size() <= static_cast<size_t>(MaxLen)) return false;
  Text.resize(static_cast<size_t>(MaxLen));
  return true;
}

bool FilterKeyChar(char& Key, int32_t TextLen, int32_t SelLen, int32_t MaxLen) {
  const unsigned char K = static_cast<unsigned char>(Key);
  if (K < 32) return false;
  // A full edit takes no more characters unless they replace a selection.
  if ((TextLen >= MaxLen && SelLen <= 0) || K < '0' || K > '9') {
    Key = 0;
    return true;
  }
  return false;
}

bool FilterDigitText(const std::string& Text, int32_t MaxLen, std::string& New) {
  New.clear();
  if (Text.empty()) return false;
  for (char C : Text)
    if (C >= '0' && C <= '9') New += C;
  LimitTextLength(New, MaxLen);
  return New != Text;
}

// StrToInt of a decimal text: optional sign, digits, nothing else, within
// 32 bits; False where StrToInt would raise.
static bool DecimalToInt(const std::string& S, int32_t& Value) {
  size_t I = 0;
  bool Neg = false;
  if (I < S.size() && (S[I] == '-' || S[I] == '+')) Neg = S[I++] == '-';
  if (I == S.size()) return false;
  int64_t V = 0;
  for (; I < S.size(); ++I) {
    if (S[I] < '0' || S[I] > '9') return false;
    V = V * 10 + (S[I] - '0');
    if (V > INT64_C(2147483648)) return false;
  }
  if (Neg) V = -V;
  if (V > INT32_MAX || V < INT32_MIN) return false;
  Value = static_cast<int32_t>(V);
  return true;
}

bool ClampIntText(const std::string& Text, int32_t Min, int32_t Max, int32_t MaxLen, std::string& New) {
  int32_t V = 0;
  if (Text.empty())
    V = Min;
  else if (!DecimalToInt(Text, V)) {
    // Digits past 32 bits lie above every range.
    if (Text.find_first_not_of("0123456789") != std::string::npos) return false;
    V = Max;
  } else if (V > Max)
    V = Max;
  else if (V < Min) {
    // While digits can still follow (after a leading zero), the number
    // typed so far is no value yet.
    if (static_cast<int32_t>(Text.size()) < MaxLen) return false;
    V = Min;
  } else
    return false;
  New = std::to_string(V);
  return New != Text;
}

bool IsLineVisibleCalc(int32_t Line, int32_t First, int32_t ClientHeight,
                       const std::function<int32_t()>& NextLinePos) {
  if (Line < First) return false;
  if (Line == First) return true;
  const int32_t Pos = NextLinePos ? NextLinePos() : -1;
  if (Pos < 0) return false;
  // The y coordinate of line First + 1 is the height of one line.
  const int32_t H = static_cast<int16_t>(static_cast<uint32_t>(Pos) >> 16);
  if (H <= 0) return false;
  return ClientHeight / H >= Line - First;
}

void ChainRectsRight(const TCtrlRect* Anchor, TCtrlRect* C1, TCtrlRect* C2, TCtrlRect* C3, TCtrlRect* C4) {
  if (!Anchor || !C1) return;
  C1->Left = Anchor->Left + Anchor->Width - 1;
  TCtrlRect* Prev = C1;
  for (TCtrlRect* C : {C2, C3, C4}) {
    if (!C) return;
    C->Left = Prev->Left + Prev->Width - 1;
    Prev = C;
  }
}
