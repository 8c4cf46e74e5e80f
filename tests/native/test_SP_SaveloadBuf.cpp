/*
 * Tests TSPBuffer, which is filled by Write calls, switched to reading by Rewind and then read
 * back in the same order. Short strings carry a two-byte little-endian length, long strings carry
 * a four-byte one, and WriteBuf bytes carry none. While writing, Size is the reserved capacity;
 * after Rewind it is the written length. Pos is the current offset in either mode.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SP_SaveloadBuf.h"

namespace {

std::string Bytes(const TSPBuffer& B) {
  return std::string(reinterpret_cast<const char*>(B.Data()), static_cast<size_t>(B.Size()));
}

// A read-mode buffer holding exactly Raw.
TSPBuffer ReaderOf(const std::string& Raw) {
  // Block size 0 makes the buffer grow to exactly the written length, so after Rewind it holds Raw
  // and nothing more.
  TSPBuffer B(0);
  B.WriteBuf(Raw.data(), static_cast<int32_t>(Raw.size()));
  B.Rewind();
  return B;
}

class SPBufferLayout : public ::testing::Test {};

TEST_F(SPBufferLayout, ItemsAreLittleEndianAndBackToBack) {
  TSPBuffer B(16);
  B.WriteShortStr("ab");
  B.WriteLongStr("xyz");
  B.WriteBuf("\x01\x02", 2);
  B.WriteWord(0x1234);
  B.WriteDWord(0x89ABCDEFu);
  B.WriteShortStr("");
  B.WriteLongStr("");
  B.Rewind();
  // The explicit length keeps the embedded zero bytes: 4 + 7 + 2 + 2 + 4 + 2 + 4 = 25 bytes, with
  // no padding between items.
  EXPECT_EQ(Bytes(B), std::string("\x02\x00"
                                  "ab"
                                  "\x03\x00\x00\x00"
                                  "xyz"
                                  "\x01\x02"
                                  "\x34\x12"
                                  "\xEF\xCD\xAB\x89"
                                  "\x00\x00"
                                  "\x00\x00\x00\x00",
                                  2 + 2 + 4 + 3 + 2 + 2 + 4 + 2 + 4));
}

TEST_F(SPBufferLayout, RoundTripInWriteOrder) {
  // Block size 4 makes the buffer grow several times in the middle of these writes.
  TSPBuffer B(4);
  const std::string Bin("\x00\xFF\x00", 3);
  B.WriteShortStr("Привет");
  B.WriteLongStr(Bin);
  B.WriteShortStr("");
  B.WriteBuf("\x7F", 1);
  B.WriteDWord(0xFFFFFFFFu);
  B.Rewind();

  std::string S = "old";
  uint8_t Raw = 0;
  uint32_t D = 0;
  ASSERT_TRUE(B.ReadShortStr(S));
  EXPECT_EQ(S, "Привет");
  ASSERT_TRUE(B.ReadLongStr(S));
  EXPECT_EQ(S, Bin);
  ASSERT_TRUE(B.ReadShortStr(S));
  EXPECT_EQ(S, "");
  ASSERT_TRUE(B.ReadBuf(&Raw, 1));
  EXPECT_EQ(Raw, 0x7F);
  ASSERT_TRUE(B.ReadDWord(D));
  EXPECT_EQ(D, 0xFFFFFFFFu);
  // Every written byte has been consumed, so a further read returns false.
  EXPECT_EQ(B.Pos(), B.Size());
  EXPECT_FALSE(B.ReadBuf(&Raw, 1));
}

TEST_F(SPBufferLayout, ShortStringIsCutTo65535Bytes) {
  TSPBuffer B(10240);
  const std::string Long(70000, 'q');
  B.WriteShortStr(Long);
  B.Rewind();
  // 70000 bytes do not fit the two-byte length, so only the first 65535 are stored after it.
  EXPECT_EQ(B.Size(), 2 + 65535);
  std::string S;
  ASSERT_TRUE(B.ReadShortStr(S));
  EXPECT_EQ(S, Long.substr(0, 65535));
}

TEST_F(SPBufferLayout, SecondRewindOnlyGoesBackToTheStart) {
  TSPBuffer B(8);
  B.WriteLongStr("abc");
  B.Rewind();
  std::string S;
  ASSERT_TRUE(B.ReadLongStr(S));
  B.Rewind();
  // Rewind in read mode only resets Pos; Size stays 4 + 3 = 7.
  EXPECT_TRUE(B.ReadMode());
  EXPECT_EQ(B.Size(), 7);
  ASSERT_TRUE(B.ReadLongStr(S));
  EXPECT_EQ(S, "abc");
}

// ---------------------------------------------------------------------------

class SPBufferGrowth : public ::testing::Test {};

TEST_F(SPBufferGrowth, FillingTheBlockDoesNotGrowOneMoreByteAddsABlock) {
  TSPBuffer B(10240);
  EXPECT_EQ(B.Size(), 10240);
  const std::vector<uint8_t> Block(10240, 7);
  B.WriteBuf(Block.data(), 10240);
  EXPECT_EQ(B.Size(), 10240);
  B.WriteBuf("x", 1);
  // Growth reserves the needed size plus one block: 10241 + 10240 = 20481. Rewind then trims Size
  // back to 10241.
  EXPECT_EQ(B.Size(), 10240 + 1 + 10240);
  EXPECT_EQ(B.Pos(), 10241);
  B.Rewind();
  EXPECT_EQ(B.Size(), 10241);
}

TEST_F(SPBufferGrowth, OneWriteReservesLengthAndContentTogether) {
  TSPBuffer B(4);
  B.WriteLongStr("abc");  // 7 bytes into 4
  // The length and the text (4 + 3 = 7 bytes) are reserved in one step, giving 7 + 4 = 11 rather
  // than two separate growths.
  EXPECT_EQ(B.Size(), 4 + 7 + 4);
  EXPECT_EQ(B.Pos(), 7);
}

TEST_F(SPBufferGrowth, NegativeSizesWriteNothing) {
  // A negative block size becomes 0, and negative or zero lengths write nothing.
  TSPBuffer B(-5);
  EXPECT_EQ(B.Size(), 0);
  EXPECT_EQ(B.BlockSize(), 0);
  B.WriteBuf("abc", -1);
  B.WriteBuf("abc", 0);
  EXPECT_EQ(B.Pos(), 0);
  B.WriteBuf("abc", 3);
  EXPECT_EQ(B.Size(), 3);
  B.Rewind();
  EXPECT_EQ(Bytes(B), "abc");
}

TEST_F(SPBufferGrowth, WritesAfterRewindAreIgnored) {
  TSPBuffer B(8);
  B.WriteShortStr("a");
  B.Rewind();
  B.WriteShortStr("b");
  B.WriteBuf("zz", 2);
  // Writes after Rewind are dropped, so the data stays the 2 + 1 bytes of "a".
  EXPECT_EQ(B.Size(), 3);
  std::string S;
  ASSERT_TRUE(B.ReadShortStr(S));
  EXPECT_EQ(S, "a");
}

// ---------------------------------------------------------------------------

class SPBufferBounds : public ::testing::Test {};

// Want "keep" marks a failed string read that left S untouched because its length field was cut
// short. A length that was read but runs past the data, or is negative as int32, clears S instead.
// ReadBuf failures are turned into "" by the loop.
struct TBoundCase {
  const char* Name;
  std::string Raw;
  int Kind;  // 0 short string, 1 long string, 2 ReadBuf(N)
  int32_t N;
  bool Ok;
  std::string Want;
};

TEST_F(SPBufferBounds, ReadsStopAtTheEndOfTheData) {
  const TBoundCase Cases[] = {
      {"empty buffer, short", "", 0, 0, false, "keep"},
      {"empty buffer, long", "", 1, 0, false, "keep"},
      {"empty buffer, one byte", "", 2, 1, false, ""},
      {"empty buffer, zero bytes", "", 2, 0, true, ""},
      {"half a short length", std::string("\x01", 1), 0, 0, false, "keep"},
      {"short length past the end",
       std::string("\x03\x00"
                   "ab",
                   4),
       0, 0, false, ""},
      {"long length past the end",
       std::string("\x04\x00\x00\x00"
                   "abc",
                   7),
       1, 0, false, ""},
      {"long length FF FF FF FF",
       std::string("\xFF\xFF\xFF\xFF"
                   "abc",
                   7),
       1, 0, false, ""},
      {"long length 80 00 00 00",
       std::string("\x00\x00\x00\x80"
                   "abc",
                   7),
       1, 0, false, ""},
      {"three of four length bytes", std::string("\x01\x00\x00", 3), 1, 0, false, "keep"},
      {"exact long string",
       std::string("\x02\x00\x00\x00"
                   "ab",
                   6),
       1, 0, true, "ab"},
      {"empty short string", std::string("\x00\x00", 2), 0, 0, true, ""},
      {"negative ReadBuf", "abc", 2, -1, false, ""},
      {"ReadBuf past the end", "abc", 2, 4, false, ""},
      {"ReadBuf INT32_MAX", "abc", 2, 0x7FFFFFFF, false, ""},
      {"ReadBuf all", "abc", 2, 3, true, "abc"},
  };
  for (const TBoundCase& C : Cases) {
    TSPBuffer B = ReaderOf(C.Raw);
    std::string S = "keep";
    bool Ok;
    if (C.Kind == 0) {
      Ok = B.ReadShortStr(S);
    } else if (C.Kind == 1) {
      Ok = B.ReadLongStr(S);
    } else {
      // Eight bytes cover every successful ReadBuf here; the larger requests return false.
      std::vector<char> Out(8, 0);
      Ok = B.ReadBuf(Out.data(), C.N);
      S = Ok ? std::string(Out.data(), static_cast<size_t>(C.N)) : "";
    }
    EXPECT_EQ(Ok, C.Ok) << C.Name;
    EXPECT_EQ(S, C.Want) << C.Name;
  }
}

TEST_F(SPBufferBounds, NothingIsReadWhileWriting) {
  TSPBuffer B(16);
  B.WriteShortStr("ab");
  std::string S;
  char C;
  EXPECT_FALSE(B.ReadShortStr(S));
  EXPECT_FALSE(B.ReadBuf(&C, 1));
  // While writing, reads fail and Pos stays after the 2 + 2 bytes written.
  EXPECT_EQ(B.Pos(), 4);
}

}  // namespace
