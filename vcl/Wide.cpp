#include "Wide.h"
#include <windows.h>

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
  // Characters outside the code page become '?', as Windows does.
  int n = WideCharToMultiByte(kTextCodePage, 0, P, (int)N, nullptr, 0, "?", nullptr);
  S.resize(n);
  WideCharToMultiByte(kTextCodePage, 0, P, (int)N, &S[0], n, "?", nullptr);
  return S;
}
