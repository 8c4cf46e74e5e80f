// The one place where program texts (Windows-1251 bytes) meet Windows'
// UTF-16: one code unit per byte, so edit offsets equal byte offsets.
#pragma once
#include <string>

std::wstring ToWide(const std::string& S);
std::string FromWide(const wchar_t* P, size_t N);
inline std::string FromWide(const std::wstring& W) { return FromWide(W.data(), W.size()); }
