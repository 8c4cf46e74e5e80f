#include "Wide.h"
#include <windows.h>

#include "Cp1251.h"

static const UINT kTextCodePage = 1251;

std::wstring ToWide(const std::string& S) {
  std::wstring W;
  if (S.empty()) return W;
  int n = MultiByteToWideChar(kTextCodePage, 0, S.data(), (int)S.size(), nullptr, 0);
  W.resize(n);
  MultiByteToWideChar(kTextCodePage, 0, S.data(), (int)S.size(), &W[0], n);
  return W;
}

std::string FromWide(const wchar_t* P, size_t N) {
  std::string S;
  if (!P || N == 0) return S;
  int n = WideCharToMultiByte(kTextCodePage, WC_NO_BEST_FIT_CHARS, P, (int)N, nullptr, 0, "?", nullptr);
  S.resize(n);
  WideCharToMultiByte(kTextCodePage, WC_NO_BEST_FIT_CHARS, P, (int)N, &S[0], n, "?", nullptr);
  return S;
}

bool FileNameFromWide(const wchar_t* P, size_t N, std::string& Out) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units");
  return Utf16ToCp1251Exact(reinterpret_cast<const char16_t*>(P), N, Out);
}
