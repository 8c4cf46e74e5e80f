/*
 * Tests the loading and saving helpers behind the text editor. DecodeFileText turns raw file
 * bytes, in place, into the editor's one-byte page with CR LF breaks, or into a refusal; the other
 * helpers cover messages, line-break scanning and mending, size limits, backup and copy names,
 * blank text, the .srt extension question and clipboard file offers. Most tests are tables: each
 * row gives one input and the result wanted. Disk access is replaced by callbacks, for file
 * existence in FreeCopyName and for existence and size in ClipFileOffered. The two name-comparing
 * fixtures build the case table before each test, because their comparisons ignore letter case.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "MyStrUnit.h"
#include "TextFiles.h"

namespace {

// Builds a string from a list of byte values, so a case can hold zero bytes and bytes above 0x7F,
// which a string literal would cut short or make hard to read.
std::string Bytes(std::initializer_list<int> L) {
  std::string S;
  // Each value keeps only its low byte, so 0xFF and -1 give the same char.
  for (int B : L) S += static_cast<char>(B);
  return S;
}

}  // namespace

// One decoding row: What names the generated test, File is the bytes read from disk, and Editor is
// the text wanted after decoding. Refusal defaults to frNone and both lost counts default to zero,
// so most rows give only three fields.
struct TDecodeFileCase {
  const char* What;
  std::string File, Editor;
  TFileRefusal Refusal = frNone;
  size_t Lost = 0, LostMarks = 0;
};

// File bytes -> the bytes that reach the editor.
class DecodeFileTextTest : public ::testing::TestWithParam<TDecodeFileCase> {};

// DecodeFileText rewrites its argument, so the row's bytes are copied first.
TEST_P(DecodeFileTextTest, Decodes) {
  std::string Text = GetParam().File;
  TFileDecode R = DecodeFileText(Text);
  EXPECT_EQ(R.Refusal, GetParam().Refusal);
  // The text and the counts are compared only when the row expects no refusal, so the Editor value
  // of a refused row is never checked. Those rows simply give "".
  if (GetParam().Refusal == frNone) {
    EXPECT_EQ(Text, GetParam().Editor);
    EXPECT_EQ(R.Lost, GetParam().Lost);
    EXPECT_EQ(R.LostMarks, GetParam().LostMarks);
  }
}

// Lost counts the characters missing from the page, and LostMarks counts the "?" written for them.
// In the utf8 row, U+266A gives one mark and U+1F600 gives two, because it lies beyond U+FFFF.
// U+0100 gives one more, for 4 marks and 3 lost characters. The "?" already in the source counts
// in neither. For breaks, a CR or LF standing alone becomes CR LF, while CR CR LF and CR CR CR LF
// each become a single CR LF.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeFileTextTest,
    ::testing::Values(
        TDecodeFileCase{"utf16 with mark", Bytes({0xFF, 0xFE, 0x1F, 0x04, 0x40, 0x04, 0x38, 0x04}),
                        Bytes({0xCF, 0xF0, 0xE8})},
        TDecodeFileCase{"utf16 by zero byte", Bytes({0x41, 0x00, 0x1F, 0x04}), Bytes({0x41, 0xCF})},
        TDecodeFileCase{"no zero, no mark", Bytes({0x1F, 0x04, 0x40, 0x04}), Bytes({0x1F, 0x04, 0x40, 0x04})},
        TDecodeFileCase{"utf8 with mark", Bytes({0xEF, 0xBB, 0xBF, 0xD0, 0x9F, 0xD1, 0x80, 0xD0, 0xB8}),
                        Bytes({0xCF, 0xF0, 0xE8})},
        TDecodeFileCase{"invalid utf8 after mark", Bytes({0xEF, 0xBB, 0xBF, 0xFF, 0x41}),
                        Bytes({0xFF, 0x41})},
        TDecodeFileCase{"mark of odd length", Bytes({0xFF, 0xFE, 0x41}), Bytes({0xFF, 0xFE, 0x41})},
        TDecodeFileCase{"mark only", Bytes({0xFF, 0xFE}), ""}, TDecodeFileCase{"empty", "", ""},
        TDecodeFileCase{"utf8 mark only", Bytes({0xEF, 0xBB, 0xBF}), ""},
        TDecodeFileCase{"utf8 without mark", Bytes({0xD0, 0x9F}), Bytes({0xD0, 0x9F})},
        TDecodeFileCase{"odd last byte with mark ignored", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00, 0x43}),
                        "AB"},
        TDecodeFileCase{"odd byte without mark is no utf16", Bytes({0x41, 0x00, 0x42, 0x00, 0x43}), "",
                        frNotText},
        TDecodeFileCase{"odd length with mark and zero drops it", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), "A"},
        TDecodeFileCase{"zero byte inside ansi", Bytes({0x41, 0x00, 0x42}), "", frZeroInside},
        TDecodeFileCase{"zero byte last", Bytes({0x41, 0x42, 0x00}), "AB"},
        TDecodeFileCase{"single zero byte", Bytes({0x00}), ""},
        TDecodeFileCase{"utf16 zeros at the end", Bytes({0x41, 0x00, 0x0D, 0x00, 0, 0, 0, 0}), "A\r\n"},
        TDecodeFileCase{"utf16 zero inside", Bytes({0xFF, 0xFE, 0x41, 0x00, 0, 0, 0x42, 0x00}), "",
                        frZeroInside},
        TDecodeFileCase{"utf16 zero first", Bytes({0, 0, 0x42, 0x00, 0, 0}), "", frZeroInside},
        TDecodeFileCase{"big-endian mark", Bytes({0xFE, 0xFF, 0x00, 0x41}), "", frUtf16Be},
        TDecodeFileCase{"utf16 be subtitle",
                        Bytes({0xFE, 0xFF, 0x00, 0x31, 0x00, 0x0D, 0x00, 0x0A, 0x04, 0x1F, 0x04, 0x40}), "",
                        frUtf16Be},
        // Without zeros the mark is two letters of the page, as ever.
        TDecodeFileCase{"big-endian mark without zeros", Bytes({0xFE, 0xFF, 0x04, 0x1F}),
                        Bytes({0xFE, 0xFF, 0x04, 0x1F})},
        TDecodeFileCase{"utf32 le mark",
                        Bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0, 0x1F, 0x04, 0, 0, 0x00, 0xF6, 0x01, 0}), "",
                        frUtf32Le},
        TDecodeFileCase{"utf32 le mark, the last character padding-like",
                        Bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}), "", frUtf32Le},
        TDecodeFileCase{"utf32 le mark only reads as utf16 mark and padding", Bytes({0xFF, 0xFE, 0, 0}), ""},
        TDecodeFileCase{"utf16 zero first of whole pairs", Bytes({0xFF, 0xFE, 0, 0, 0x41, 0x00, 0x42, 0x00}),
                        "", frZeroInside},
        TDecodeFileCase{"utf32 be mark", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41, 0, 0, 0x04, 0x1F}), "",
                        frUtf32Be},
        TDecodeFileCase{"utf32 le without mark",
                        Bytes({0x31, 0, 0, 0, 0x0D, 0, 0, 0, 0x0A, 0, 0, 0, 0x41, 0, 0, 0}), "", frNotText},
        TDecodeFileCase{"utf32 be without mark",
                        Bytes({0, 0, 0, 0x31, 0, 0, 0, 0x0D, 0, 0, 0, 0x0A, 0, 0, 0x04, 0x1F}), "",
                        frNotText},
        // Four bytes that UTF-32 BE would read as well.
        TDecodeFileCase{"utf16 zero first, four bytes", Bytes({0, 0, 0x42, 0}), "", frZeroInside},
        TDecodeFileCase{"utf16 be without mark",
                        Bytes({0x00, 0x31, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0x41, 0x00, 0x42}), "", frNotText},
        TDecodeFileCase{"png",
                        Bytes({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 0x49, 0x48}),
                        "", frNotText},
        TDecodeFileCase{"exe",
                        Bytes({0x4D, 0x5A, 0x90, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0xFF, 0xFF}), "",
                        frNotText},
        TDecodeFileCase{"ansi with a run of zeros", std::string("abc\0\0\0\0def\r\n", 12), "", frZeroInside},
        TDecodeFileCase{"ansi with zeros and a tab", std::string("a\tb\0c\0\0d", 9), "", frZeroInside},
        TDecodeFileCase{"utf16 mostly outside the page", Bytes({0x41, 0x00, 0x42, 0x43}), "", frZeroInside},
        TDecodeFileCase{"utf16 lost characters",
                        Bytes({0xFF, 0xFE, 0x6A, 0x26, 0x20, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x3F, 0x00, 0x00,
                               0xDC, 0x1F, 0x04}),
                        "? ????\xCF", frNone, 3, 4},
        TDecodeFileCase{"utf8 lost characters",
                        "\xEF\xBB\xBF" + std::string(u8"\u266A \U0001F600?\u0100\u0410"), "? ????\xC0",
                        frNone, 3, 4},
        // "п»ї" from UTF-16 are letters, not a mark to decode once more.
        TDecodeFileCase{"utf8 mark after utf16", Bytes({0x3F, 0x04, 0xBB, 0x00, 0x57, 0x04, 0x41, 0x00}),
                        Bytes({0xEF, 0xBB, 0xBF, 0x41})},
        TDecodeFileCase{"utf8 mark and utf8 after marked utf16",
                        Bytes({0xFF, 0xFE, 0x3F, 0x04, 0xBB, 0x00, 0x57, 0x04, 0x20, 0x04, 0x5F, 0x04}),
                        Bytes({0xEF, 0xBB, 0xBF, 0xD0, 0x9F})},
        TDecodeFileCase{"ansi cyrillic", "Привет\r\nмир", "Привет\r\nмир"},
        TDecodeFileCase{"lf only", "1\n00:00:01,000 --> 00:00:02,000\nТекст\n",
                        "1\r\n00:00:01,000 --> 00:00:02,000\r\nТекст\r\n"},
        TDecodeFileCase{"lone cr", "a\rb\r", "a\r\nb\r\n"},
        TDecodeFileCase{"mixed breaks", "a\r\n\nb\r\r\n\n\rc", "a\r\n\r\nb\r\n\r\n\r\nc"},
        TDecodeFileCase{"mixed breaks without cr cr lf", "a\r\n\nb\rc\n\r\n\r\nd\n\r",
                        "a\r\n\r\nb\r\nc\r\n\r\n\r\nd\r\n\r\n"},
        // A CR LF text converted once more: CR CR LF is one break.
        TDecodeFileCase{"cr cr lf", "1\r\r\n00:00:01,000 --> 00:00:02,000\r\r\nТекст\r\r\n\r\r\n2\r\r\n",
                        "1\r\n00:00:01,000 --> 00:00:02,000\r\nТекст\r\n\r\n2\r\n"},
        TDecodeFileCase{"cr cr lf with cr lf and lf", "a\r\r\nb\r\nc\nd\r\r\n\ne",
                        "a\r\nb\r\nc\r\nd\r\n\r\ne"},
        TDecodeFileCase{"cr cr lf at the end", "a\r\nb\r\r\n", "a\r\nb\r\n"},
        TDecodeFileCase{"cr cr at the end", "a\r\r", "a\r\n\r\n"},
        TDecodeFileCase{"cr cr lf first", "\r\r\na", "\r\na"},
        // Converted twice: still one break.
        TDecodeFileCase{"cr cr cr lf", "a\r\r\r\nb", "a\r\nb"},
        TDecodeFileCase{"lone cr before cr cr lf", "a\rb\r\r\nc", "a\r\nb\r\nc"},
        TDecodeFileCase{"lone crs then text then cr cr lf", "a\r\rb\r\r\n", "a\r\n\r\nb\r\n"},
        TDecodeFileCase{"utf16 cr cr lf",
                        Bytes({0xFF, 0xFE, 0x41, 0x00, 0x0D, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0x42, 0x00}),
                        "A\r\nB"},
        TDecodeFileCase{"utf8 cr cr lf", Bytes({0xEF, 0xBB, 0xBF, 0xD0, 0x9F, 0x0D, 0x0D, 0x0A, 0x41}),
                        Bytes({0xCF, 0x0D, 0x0A, 0x41})},
        TDecodeFileCase{"utf16 lf only", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x0A, 0x00, 0x42, 0x00}), "A\r\nB"},
        TDecodeFileCase{"utf8 lone cr", Bytes({0xEF, 0xBB, 0xBF, 0xD0, 0x9F, 0x0D}),
                        Bytes({0xCF, 0x0D, 0x0A})}),
    [](const ::testing::TestParamInfo<TDecodeFileCase>& I) {
      // Test names may hold only letters, digits and underscores, so every other character of What
      // becomes '_'.
      std::string N;
      // The char is cast to unsigned char before isalnum, because a negative value other than EOF
      // is not a valid argument to it.
      for (const char* P = I.param.What; *P; ++P) N += isalnum(static_cast<unsigned char>(*P)) ? *P : '_';
      return N;
    });

// Zero bytes by encoding and place: at the end they are padding, dropped
// before the encoding is decided; inside they refuse the file, except that a
// stray byte in a marked UTF-16 text leaves the rest shifted, shown as "?"
// and counted as lost (so the user is told and a save asks).
TEST(DecodeFileZeros, ByEncodingAndPlace) {
  // The expected editor text is the same for every encoding, because every character of it fits in
  // the page.
  const std::string Want = "1\r\n00:00:01,000 --> 00:00:02,000\r\nПривет, мир!\r\n";
  const std::u16string U = u"1\r\n00:00:01,000 --> 00:00:02,000\r\nПривет, мир!\r\n";
  std::string Utf16;
  // Writes each UTF-16 unit low byte first, giving little-endian text with no mark. Every
  // character here is a single unit.
  for (char16_t C : U) {
    Utf16 += static_cast<char>(C & 0xFF);
    Utf16 += static_cast<char>(C >> 8);
  }
  // Head is the mark's length, so positions measured from it fall on the same character in every
  // encoding.
  const struct {
    const char* Name;
    std::string Bytes;
    size_t Head;  // bytes of the mark
  } Encodings[] = {
      {"ansi", Want, 0},
      {"utf8", "\xEF\xBB\xBF" + std::string(u8"1\r\n00:00:01,000 --> 00:00:02,000\r\nПривет, мир!\r\n"), 3},
      {"utf16", "\xFF\xFE" + Utf16, 2},
      {"utf16 without mark", Utf16, 0},
  };
  // Runs of one, two and three zero bytes, either appended or inserted.
  const std::string Z1(1, '\0'), Z2(2, '\0'), Z3(3, '\0');
  for (const auto& E : Encodings) {
    // The place inside: the start of the fourth character, a unit boundary
    // in UTF-16 (aligned); one byte later for the unaligned pair.
    const size_t At = E.Head + 6;
    // For marked UTF-16, At is 2 + 6 = 8, which is the first byte of unit 3, the fourth character.
    // For ANSI, At is 6, the byte just after "1\r\n00:".
    const struct {
      const char* Where;
      std::string Bytes;
    } Places[] = {
        {"1 at the end", E.Bytes + Z1},
        {"2 at the end", E.Bytes + Z2},
        {"3 at the end", E.Bytes + Z3},
        {"1 inside", std::string(E.Bytes).insert(At, Z1)},
        {"2 inside aligned", std::string(E.Bytes).insert(At, Z2)},
        {"2 inside unaligned", std::string(E.Bytes).insert(At + 1, Z2)},
    };
    for (const auto& P : Places) {
      // Failures are labelled with the encoding and the place, since each pass of this loop checks
      // six inputs.
      SCOPED_TRACE(std::string(E.Name) + ", " + P.Where);
      std::string Text = P.Bytes;
      const TFileDecode R = DecodeFileText(Text);
      // Rows are told apart by the word "end" in their place name.
      const bool AtEnd = std::string(P.Where).find("end") != std::string::npos;
      // Trailing zeros of any count are padding in every encoding, so the text decodes exactly to
      // Want.
      if (AtEnd) {
        EXPECT_EQ(R.Refusal, frNone);
        EXPECT_EQ(Text, Want);
        EXPECT_EQ(R.Lost, 0u);
      } else if (std::string(E.Name) == "utf16" && std::string(P.Where) == "1 inside") {
        EXPECT_EQ(R.Refusal, frNone);
        EXPECT_EQ(Text, "1\r\n" + std::string(45, '?'));
        EXPECT_EQ(R.Lost, 45u);
        EXPECT_EQ(R.LostMarks, 45u);
      } else if (std::string(E.Name) == "utf16 without mark" && std::string(P.Where) == "1 inside") {
        // An odd length leaves no whole units, and the bytes are no text of
        // one byte a character either.
        EXPECT_EQ(R.Refusal, frNotText);
      } else {
        // Every other inner zero refuses the file, including a whole zero unit in UTF-16 and a
        // pair that straddles two units.
        EXPECT_EQ(R.Refusal, frZeroInside);
      }
    }
  }
}

// Each refusal has its own message naming the file, and frNone gives an empty string. Printing the
// refusal identifies a failing row by its numeric value.
TEST(FileMessages, Refusals) {
  const struct {
    TFileRefusal Refusal;
    std::string Text;
  } Cases[] = {
      {frNone, ""},
      {frZeroInside,
       "Ошибка! Файл \"песни.srt\" содержит нулевые символы внутри текста: текст после первого из них был бы "
       "потерян. Загрузка отменена!"},
      {frUtf16Be,
       "Ошибка! Файл \"песни.srt\" записан в кодировке UTF-16 BE, которая не поддерживается. Загрузка "
       "отменена!"},
      {frUtf32Le,
       "Ошибка! Файл \"песни.srt\" записан в кодировке UTF-32 LE, которая не поддерживается. Загрузка "
       "отменена!"},
      {frUtf32Be,
       "Ошибка! Файл \"песни.srt\" записан в кодировке UTF-32 BE, которая не поддерживается. Загрузка "
       "отменена!"},
      {frNotText,
       "Ошибка! Файл \"песни.srt\" не является текстом в поддерживаемой кодировке. Загрузка отменена!"},
  };
  for (const auto& C : Cases) EXPECT_EQ(RefusalMessage(C.Refusal, "песни.srt"), C.Text) << C.Refusal;
}

// The box message carries the count of replaced characters. The save question carries no count,
// only the file name.
TEST(LostCharsTexts, BoxAndSaveQuestion) {
  EXPECT_EQ(LostCharsMessage("песни.srt", 12),
            "Внимание! Некоторые символы файла \"песни.srt\" отсутствуют в кодировке Windows-1251 и заменены "
            "знаком \"?\" (число таких символов: 12). При сохранении текста в этот файл они будут утрачены.");
  EXPECT_EQ(
      LostCharsSaveQuestion("песни.srt"),
      "Внимание! Текст содержит знаки \"?\", которыми при открытии файла \"песни.srt\" были заменены "
      "символы, "
      "отсутствующие в кодировке Windows-1251. При сохранении в этот файл эти символы будут утрачены. Всё "
      "равно хотите выполнить сохранение?");
}

// FirstLoneLineBreak returns the offset of the first CR with no LF after it, or the first LF with
// no CR before it. With none, it returns the length. For example, in "\r\r\n" the first CR is
// lone, giving 0. In "x\r\n\n" the second LF is lone, giving 3. The empty text gives 0.
TEST(LineBreakMend, FirstLoneBreak) {
  const struct {
    std::string Text;
    size_t Pos;
  } Cases[] = {
      {"", 0},       {"abc", 3},     {"a\r\nb\r\n", 6}, {"a\nb", 1},         {"a\r", 1},
      {"\r\n\r", 2}, {"x\r\n\n", 3}, {"\r\r\n", 0},     {"ab\r\ncd\ref", 6},
  };
  for (const auto& C : Cases) EXPECT_EQ(FirstLoneLineBreak(C.Text.data(), C.Text.size()), C.Pos) << C.Text;
}

// A lone break at every place relative to the 8-byte steps of the scan.
TEST(LineBreakMend, LoneBreakAtEveryOffset) {
  // Twelve copies of "abc\r\n" make 60 bytes, so breaks fall at every offset within several 8-byte
  // steps.
  std::string Clean;
  for (int I = 0; I < 12; ++I) Clean += "abc\r\n";
  for (size_t Pos = 0; Pos < Clean.size(); ++Pos) {
    std::string T = Clean;
    // Overwriting a CR leaves its LF lone one byte later. For example, at Pos 3 the answer is 4.
    if (T[Pos] == '\r') {
      T[Pos] = 'x';  // its LF is left alone
      EXPECT_EQ(FirstLoneLineBreak(T.data(), T.size()), Pos + 1);
    } else if (T[Pos] == '\n') {
      T[Pos] = 'y';  // its CR is left alone
      EXPECT_EQ(FirstLoneLineBreak(T.data(), T.size()), Pos - 1);
    } else {
      // A letter turned into LF, or into CR (as in "ab\r\r\n" at Pos 2), is itself the first lone
      // break.
      T[Pos] = '\n';
      EXPECT_EQ(FirstLoneLineBreak(T.data(), T.size()), Pos);
      T[Pos] = '\r';
      EXPECT_EQ(FirstLoneLineBreak(T.data(), T.size()), Pos);
    }
  }
}

TEST(LineBreakMend, CleanTextKeepsItsBuffer) {
  // The text is 100000 bytes with a CR LF every 50 bytes, and every break is already whole.
  std::string Text(100000, 'x');
  // I + 1 < size keeps both replaced bytes inside the string. The replacement has the same length,
  // so the size does not change.
  for (size_t I = 50; I + 1 < Text.size(); I += 50) Text.replace(I, 2, "\r\n");
  const std::string Before = Text;
  const char* Data = Text.data();
  MendLineBreaks(Text);
  // Clean text must be left in place: the same buffer is kept, not a copy of it.
  EXPECT_EQ(Text.data(), Data);
  EXPECT_EQ(Text, Before);
}

class FileSizeLimitTest : public ::testing::Test {};

// The limit is MaxKB clamped to 1..8000, times 1024 bytes. A size up to the limit is read, a size
// up to five times the limit asks first, and a larger size is refused. For example, with 512:
// 524288 reads, 2621440 = 5 × 524288 asks, and 2621441 is refused.
TEST_F(FileSizeLimitTest, Decisions) {
  const struct {
    int64_t Size;
    int32_t MaxKB;
    TFileSizeCheck Check;
  } Cases[] = {
      {0, 512, fscRead},
      {524288, 512, fscRead},
      {524289, 512, fscAsk},
      {2621440, 512, fscAsk},
      {2621441, 512, fscRefuse},
      {1024, 0, fscRead},  // the limit is at least 1 KB
      {1025, 0, fscAsk},
      {5121, -7, fscRefuse},
      {8192000, 9000, fscRead},  // and at most 8000 KB
      {8192001, INT32_MAX, fscAsk},
      {40960000, INT32_MAX, fscAsk},
      {40960001, INT32_MAX, fscRefuse},
      {int64_t(5) << 32, 8000, fscRefuse},  // above 4 GB, no wrap
      {int64_t(1) << 32, 8000, fscRefuse},
  };
  for (const auto& C : Cases) EXPECT_EQ(CheckFileSize(C.Size, C.MaxKB), C.Check) << C.Size << " " << C.MaxKB;
  EXPECT_EQ(FileSizeLimit(512), 524288);
  EXPECT_EQ(FileSizeLimit(INT32_MIN), 1024);
  EXPECT_EQ(FileSizeLimit(INT32_MAX), 8192000);
}

// The size is shown in Кб, 524289 bytes giving 512, or in Мб, 2621441 bytes giving 2.5. A refusal
// adds a hint about the "Max" setting, and fscRead gives no message.
TEST_F(FileSizeLimitTest, MessageTexts) {
  EXPECT_EQ(FileSizeMessage(fscRead, "film.srt", 524288), "");
  EXPECT_EQ(FileSizeMessage(fscAsk, "film.srt", 524289),
            "Внимание! Файл \"film.srt\" имеет слишком большой размер (512 Кб) и возможно не "
            "является файлом субтитров. Всё равно хотите открыть файл?");
  EXPECT_EQ(FileSizeMessage(fscRefuse, "film.srt", 2621441),
            "Внимание! Файл \"film.srt\" имеет слишком большой размер (2.5 Мб) и вряд ли "
            "является файлом субтитров. Загрузка отменена! (Чтобы изменить максимально "
            "допустимый размер открываемых файлов, зайдите в меню \"Настройки\" > \"Программа\" "
            "и задайте желаемое значение размера в поле \"Max\".)");
  EXPECT_EQ(FileSizeMessage(fscAsk, "a.srt", 2621440),
            "Внимание! Файл \"a.srt\" имеет слишком большой размер (2.5 Мб) и возможно не "
            "является файлом субтитров. Всё равно хотите открыть файл?");
}

// Each message names the file as given. Only some of them put it in quotes.
TEST(FileMessages, Texts) {
  EXPECT_EQ(FileNotFoundMessage("film.srt"), "Файл film.srt не найден!");
  EXPECT_EQ(FileOpenErrorMessage("film.srt"), "Ошибка! Не удалось открыть файл \"film.srt\"!");
  EXPECT_EQ(FileReadErrorMessage("film.srt"), "Ошибка при чтении из файла \"film.srt\"!");
  EXPECT_EQ(SaveFailedMessage("C:\\Subs\\film.srt"),
            "Сбой при поптыке сохранения файла \"C:\\Subs\\film.srt\".");
}

// The suffix goes before the last dot of the file name only. A dot in a folder name, as in
// "Sub.s", is not an extension, so there the suffix goes at the end.
TEST(SaveNames, BackupFileName) {
  const struct {
    std::string File, Suffix, Backup;
  } Cases[] = {
      {"C:\\Subs\\film.srt", "_before", "C:\\Subs\\film_before.srt"},
      {"C:\\Subs\\film.old.srt", "_before", "C:\\Subs\\film.old_before.srt"},
      {"C:\\Subs\\film", "_before", "C:\\Subs\\film_before"},
      {"C:\\Sub.s\\film", "_old", "C:\\Sub.s\\film_old"},
      {"film.srt", "~", "film~.srt"},
  };
  for (const auto& C : Cases) EXPECT_EQ(BackupFileName(C.File, C.Suffix), C.Backup);
}

TEST(SaveNames, BackupSuffix) {
  // Spaces, tabs, CR and LF are trimmed at both ends while inner spaces stay. An empty or
  // all-blank setting falls back to "_before".
  EXPECT_EQ(BackupSuffix(" \t_old \r\n"), "_old");
  EXPECT_EQ(BackupSuffix("a b"), "a b");
  EXPECT_EQ(BackupSuffix(""), "_before");
  EXPECT_EQ(BackupSuffix("  \t "), "_before");
}

// The number is padded to three digits, and wider numbers such as 1000 are kept whole. It goes
// before the last extension, with the same folder-dot rule as backups.
TEST(SaveNames, MakeCopyName) {
  const struct {
    std::string File;
    int32_t N;
    std::string Copy;
  } Cases[] = {
      {"C:\\Subs\\film.srt", 1, "C:\\Subs\\film_[копия][001].srt"},
      {"C:\\Subs\\film.srt", 42, "C:\\Subs\\film_[копия][042].srt"},
      {"C:\\Subs\\film.srt", 1000, "C:\\Subs\\film_[копия][1000].srt"},
      {"C:\\Subs\\film", 7, "C:\\Subs\\film_[копия][007]"},
      {"C:\\Sub.s\\film", 1, "C:\\Sub.s\\film_[копия][001]"},
      {"film.a.srt", 1, "film.a_[копия][001].srt"},
  };
  for (const auto& C : Cases) EXPECT_EQ(MakeCopyName(C.File, C.N), C.Copy);
}

// The second row shows that a gap is filled: 002 is free even though 003 is taken.
TEST(SaveNames, FreeCopyNameTakesSmallestFreeNumber) {
  const struct {
    std::string File;
    std::set<std::string> Taken;
    std::string Copy;
  } Cases[] = {
      {"C:\\Subs\\film.srt",
       {"C:\\Subs\\film_[копия][001].srt", "C:\\Subs\\film_[копия][002].srt"},
       "C:\\Subs\\film_[копия][003].srt"},
      {"C:\\Subs\\film.srt",
       {"C:\\Subs\\film_[копия][001].srt", "C:\\Subs\\film_[копия][003].srt"},
       "C:\\Subs\\film_[копия][002].srt"},
      {"C:\\Subs\\film.srt", {}, "C:\\Subs\\film_[копия][001].srt"},
      {"C:\\Subs\\film", {"C:\\Subs\\film_[копия][001]"}, "C:\\Subs\\film_[копия][002]"},
  };
  for (const auto& C : Cases) {
    std::string Asked;
    // Exists records every name asked, so the check below can see where the search stopped.
    const auto Exists = [&](const std::string& S) {
      Asked += S + "|";
      return C.Taken.count(S) > 0;
    };
    EXPECT_EQ(FreeCopyName(C.File, Exists), C.Copy);
    // The last name asked must be the one returned, so the search ends at the first free number.
    EXPECT_EQ(Asked.substr(Asked.size() - C.Copy.size() - 1), C.Copy + "|");
  }
}

TEST(FileCommands, IsBlankText) {
  // Each blank row uses only bytes up to 0x20, including zeros and 0x01.
  for (const std::string& S :
       {std::string(), std::string(" \r\n\t"), std::string("\x01\x20", 2), std::string("\0\0", 2)})
    EXPECT_TRUE(IsBlankText(S));
  // Byte 0xA0 and any printable character make the text not blank.
  for (const char* S : {" a", "\xA0", "\r\n.\r\n"}) EXPECT_FALSE(IsBlankText(S));
}

// With no file name the question is generic. With a path, it names only the file, not its folder.
TEST(FileCommands, SaveQuestionText) {
  EXPECT_EQ(SaveQuestionText(""), "Текст был изменён. Сохранить изменения?");
  EXPECT_EQ(SaveQuestionText("C:\\Subs\\film.srt"),
            "Текст был изменён. Сохранить изменения в файл film.srt?");
}

class SrtExtQuestionTest : public ::testing::Test {
 protected:
  // Builds the case table before each test, so that ".SrT" can match ".srt".
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

// The question is asked only for a non-empty name, when the text is srt, the user has not already
// accepted, and the extension is not srt in any letter case. A folder named "Sub.srt" does not
// give the file an extension.
TEST_F(SrtExtQuestionTest, WhenAsked) {
  const struct {
    std::string Name;
    bool Accepted, IsSrt, Ask;
  } Cases[] = {
      {"C:\\Subs\\film.txt", false, true, true},   {"C:\\Subs\\film", false, true, true},
      {"C:\\Sub.srt\\film", false, true, true},    {"C:\\Subs\\film.srt", false, true, false},
      {"C:\\Subs\\film.SrT", false, true, false},  {"C:\\Subs\\film.txt", true, true, false},
      {"C:\\Subs\\film.ass", false, false, false}, {"", false, true, false},
  };
  for (const auto& C : Cases) EXPECT_EQ(NeedSrtExtQuestion(C.Name, C.Accepted, C.IsSrt), C.Ask) << C.Name;
}

// "film." counts as having no extension, so it gets the no-extension wording. Giving a format name
// adds a sentence saying that format's subtitles will be replaced.
TEST_F(SrtExtQuestionTest, Texts) {
  EXPECT_EQ(SrtExtQuestionText("C:\\Subs\\film.txt"),
            "Вы пытаетесь сохранить текст субтитров в файл \"film.txt\" имя которого имеет "
            "расширение, отличное от \".srt\". Всё равно хотите выполнить сохранение именно в "
            "этот файл?");
  const std::string NoExt =
      "Вы пытаетесь сохранить текст субтитров в файл \"film\" имя которого  не имеет "
      "расширения \".srt\". Всё равно хотите выполнить сохранение именно в этот файл?";
  EXPECT_EQ(SrtExtQuestionText("C:\\Subs\\film"), NoExt);
  EXPECT_EQ(SrtExtQuestionText("C:\\Subs\\film."),
            "Вы пытаетесь сохранить текст субтитров в файл \"film.\" имя которого  не имеет "
            "расширения \".srt\". Всё равно хотите выполнить сохранение именно в этот файл?");
  // Over the file the text was converted from, the question names the loss.
  EXPECT_EQ(SrtExtQuestionText("C:\\Subs\\x.ass", "ASS"),
            "Вы пытаетесь сохранить текст субтитров в файл \"x.ass\" имя которого имеет расширение, "
            "отличное от \".srt\". Субтитры ASS этого файла будут заменены текстом srt. Всё равно хотите "
            "выполнить сохранение именно в этот файл?");
  EXPECT_EQ(SrtExtQuestionText("C:\\Subs\\x", "SSA"),
            "Вы пытаетесь сохранить текст субтитров в файл \"x\" имя которого  не имеет расширения "
            "\".srt\". Субтитры SSA этого файла будут заменены текстом srt. Всё равно хотите выполнить "
            "сохранение именно в этот файл?");
}

class ClipFileOfferTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }

  // The current file is "C:\\Subs\\Фильм.srt" and the limit is 512 KB. The first callback reports
  // existence and size from Files. The second accepts only "ass" and "txt" as extra extensions.
  bool Offered(const std::string& Name) {
    return ClipFileOffered(
        Name, "C:\\Subs\\Фильм.srt", 512,
        [this](const std::string& N, int64_t& Size) {
          const auto It = Files.find(N);
          if (It == Files.end()) return false;
          Size = It->second;
          return true;
        },
        [](const std::string& Ext) { return Ext == "ass" || Ext == "txt"; });
  }

  // The table stands in for the disk and its file sizes.
  std::map<std::string, int64_t> Files = {
      {"C:\\Subs\\Фильм.srt", 10},   {"C:\\Subs\\ФИЛЬМ.SRT", 10}, {"C:\\Subs\\a.srt", 524288},
      {"C:\\Subs\\big.srt", 524289}, {"C:\\Subs\\b.SRT", 1},      {"C:\\Subs\\c.ass", 1},
      {"C:\\Subs\\d.doc", 1},        {"C:\\Subs\\noext", 1},      {"C:\\Subs\\dot.", 1},
      {"C:\\Sub.srt\\e", 1},
  };
};

// A name is offered only when it is non-empty, is not the current file (letter case aside),
// exists, and is no larger than 524288 bytes. It must also have an extension that is srt in any
// case or is accepted by the list. No extension, a trailing dot, or a folder dot alone is not
// enough.
TEST_F(ClipFileOfferTest, Decisions) {
  const struct {
    std::string Name;
    bool Offer;
  } Cases[] = {
      {"", false},
      {"C:\\Subs\\ФИЛЬМ.SRT", false},  // the current file, letter case aside
      {"C:\\Subs\\missing.srt", false},
      {"C:\\Subs\\a.srt", true},  // exactly the limit
      {"C:\\Subs\\big.srt", false},
      {"C:\\Subs\\b.SRT", true},
      {"C:\\Subs\\c.ass", true},  // in the extension list
      {"C:\\Subs\\d.doc", false},
      {"C:\\Subs\\noext", false},
      {"C:\\Subs\\dot.", false},
      {"C:\\Sub.srt\\e", false},
  };
  for (const auto& C : Cases) EXPECT_EQ(Offered(C.Name), C.Offer) << C.Name;
}

// Both captions show only the file's name from the path.
TEST_F(ClipFileOfferTest, Captions) {
  EXPECT_EQ(ClipOpenCaption("C:\\Subs\\y.srt"), "Открыть файл \"y.srt\"");
  EXPECT_EQ(ClipInsertCaption("C:\\Subs\\y.srt"), "Вставить из \"y.srt\"");
}
