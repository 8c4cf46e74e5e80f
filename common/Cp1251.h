// Windows-1251 <-> UTF-16, fixed to code page 1251 whatever the system's
// ANSI page is, so the programs behave the same on any Windows locale.
#pragma once
#include <cstddef>
#include <string>

// Byte -> UTF-16 unit, as Windows maps code page 1251 (MultiByteToWideChar);
// 0x98, a hole in the page, maps to U+0098 there, and so it does here.
extern const char16_t Cp1251ToUnicode[256];

// UTF-16 unit -> byte; '?' for every unit the page lacks, which is the
// default character WideCharToMultiByte puts in their place.
unsigned char UnicodeToCp1251(char16_t C);

// One byte per UTF-16 unit (a surrogate pair gives two '?').
std::string Utf16ToCp1251(const char16_t* P, size_t N);
// The same into S, whose memory is reused.
void Utf16ToCp1251Into(const char16_t* P, size_t N, std::string& S);
// The same over Units little-endian 16-bit units at any alignment (file bytes).
std::string Utf16LeToCp1251(const void* P, size_t Units);

// The same, but True only when every unit has its own byte in the page, so
// that the text goes back to the same units: a file name that fails must not
// be used, since its '?' would name other files. Out holds the '?' form.
bool Utf16ToCp1251Exact(const char16_t* P, size_t N, std::string& Out);

std::u16string Cp1251ToUtf16(const char* P, size_t N);

// Decodes UTF-8 to 1251, characters the page lacks become '?' (two for one
// outside the BMP, as through UTF-16). Malformed input (a stray or missing
// continuation byte, an overlong form, a surrogate, above U+10FFFF) is
// refused like MB_ERR_INVALID_CHARS does: False with Out empty.
bool Utf8ToCp1251(const char* P, size_t N, std::string& Out);
