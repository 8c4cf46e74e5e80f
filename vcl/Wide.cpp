#include "Wide.h"
#include <windows.h>

#include "Cp1251.h"

static const UINT kTextCodePage = 1251;

// The code page is single-byte: one unit per byte both ways, so each text is
// converted in one pass into memory of its known size.
void ToWideInto(const std::string& S, std::wstring& W) {
  W.resize(S.size());
  int n =
      S.empty() ? 0 : MultiByteToWideChar(kTextCodePage, 0, S.data(), (int)S.size(), &W[0], (int)W.size());
  W.resize(n);
}

std::wstring ToWide(const std::string& S) {
  std::wstring W;
  ToWideInto(S, W);
  return W;
}

void FromWideInto(const wchar_t* P, size_t N, std::string& S) {
  S.clear();
  if (!P || N == 0) return;
  S.resize(N);
  int n = WideCharToMultiByte(kTextCodePage, WC_NO_BEST_FIT_CHARS, P, (int)N, &S[0], (int)N, "?", nullptr);
  S.resize(n);
}

std::string FromWide(const wchar_t* P, size_t N) {
  std::string S;
  FromWideInto(P, N, S);
  return S;
}

bool FileNameFromWide(const wchar_t* P, size_t N, std::string& Out) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units");
  return Utf16ToCp1251Exact(reinterpret_cast<const char16_t*>(P), N, Out);
}
