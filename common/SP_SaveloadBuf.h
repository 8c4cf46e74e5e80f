// A growable little-endian byte buffer: written from the start, then, after
// Rewind, read back from the start in the same order. Strings carry a 2-byte
// (short) or 4-byte (long) length and no terminator.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TSPBuffer {
 public:
  // BlockSize is the growth step; below 0 it counts as 0.
  explicit TSPBuffer(int32_t BlockSize);

  // Writes are ignored once the buffer reads; a negative Size writes nothing.
  void WriteShortStr(const std::string& S);  // cut to 65535 bytes
  void WriteLongStr(const std::string& S);
  void WriteBuf(const void* Data, int32_t Size);
  void WriteWord(uint16_t V);
  void WriteDWord(uint32_t V);

  // Switches to reading (once); always goes back to the first byte.
  void Rewind();

  // False when the data ends first, when the buffer is still being written,
  // or for a negative N; the position is then unspecified.
  bool ReadShortStr(std::string& S);
  bool ReadLongStr(std::string& S);
  bool ReadBuf(void* Data, int32_t N);
  bool ReadWord(uint16_t& V);
  bool ReadDWord(uint32_t& V);

  // Writing: bytes allocated; reading: bytes readable.
  int32_t Size() const { return FSize; }
  int32_t Pos() const { return FPos; }
  int32_t BlockSize() const { return FBlockSize; }
  bool ReadMode() const { return FReadMode; }
  const uint8_t* Data() const { return FData.data(); }

 private:
  int32_t FSize;
  int32_t FPos;
  int32_t FBlockSize;
  bool FReadMode;
  std::vector<uint8_t> FData;

  uint8_t* Reserve(int64_t N);
  bool CanRead(int64_t N) const;
};
