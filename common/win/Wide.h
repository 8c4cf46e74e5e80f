// The one place where program texts (Windows-1251 bytes) meet Windows'
// UTF-16: one code unit per byte, so edit offsets equal byte offsets.
#pragma once
#include <string>

std::wstring ToWide(const std::string& S);
// The same into W, whose memory is reused.
void ToWideInto(const std::string& S, std::wstring& W);
// A unit the code page lacks becomes '?', never a look-alike.
std::string FromWide(const wchar_t* P, size_t N);
// The same into S, whose memory is reused.
void FromWideInto(const wchar_t* P, size_t N, std::string& S);
inline std::string FromWide(const std::wstring& W) { return FromWide(W.data(), W.size()); }

// A file name from Windows: True only when the code page holds every
// character of it. A name that fails must be refused: its '?' form (left in
// Out for the message) would be another file's name or a wildcard.
bool FileNameFromWide(const wchar_t* P, size_t N, std::string& Out);
inline bool FileNameFromWide(const std::wstring& W, std::string& Out) {
  return FileNameFromWide(W.data(), W.size(), Out);
}

// UTF-16 units of the portable code as Windows' wchar_t, and back: the same
// units, for names that follow a rule of their own (registry names).
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units");
inline std::wstring AsWide(const std::u16string& U) { return std::wstring(U.begin(), U.end()); }
inline const char16_t* AsUtf16(const wchar_t* P) { return reinterpret_cast<const char16_t*>(P); }
