#include "Wide.h"

#include "Cp1251.h"

// The fixed table of code page 1251 (the same mapping Windows has, without
// best fit), one unit per byte both ways.
void ToWideInto(const std::string& S, std::wstring& W) {
  W.resize(S.size());
  for (size_t I = 0; I < S.size(); ++I) W[I] = Cp1251ToUnicode[static_cast<unsigned char>(S[I])];
}

std::wstring ToWide(const std::string& S) {
  std::wstring W;
  ToWideInto(S, W);
  return W;
}

void FromWideInto(const wchar_t* P, size_t N, std::string& S) { Utf16ToCp1251Into(AsUtf16(P), P ? N : 0, S); }

std::string FromWide(const wchar_t* P, size_t N) {
  std::string S;
  FromWideInto(P, N, S);
  return S;
}

bool FileNameFromWide(const wchar_t* P, size_t N, std::string& Out) {
  return Utf16ToCp1251Exact(AsUtf16(P), N, Out);
}
