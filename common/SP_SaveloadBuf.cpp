/*
 * Keeps one byte vector and a position: writes advance it through Reserve, and reads advance it
 * only once CanRead allows. Until Rewind, FSize counts allocated bytes, which can be more than
 * those written. Rewind cuts the vector to FPos, so FSize then counts exactly what can be read.
 * Every number, string lengths included, goes through PutLE and GetLE, so the byte order does not
 * depend on the host.
 */
#include "SP_SaveloadBuf.h"

#include <cstring>
#include <limits>
#include <new>

// The buffer starts with one block already allocated, so writes totalling up to BlockSize bytes
// never grow it.
TSPBuffer::TSPBuffer(int32_t BlockSize)
    : FSize(BlockSize > 0 ? BlockSize : 0),
      FPos(0),
      FBlockSize(BlockSize > 0 ? BlockSize : 0),
      FReadMode(false),
      FData(static_cast<size_t>(FSize)) {}

// Room for N more bytes; grows by the request plus one block, so a write that
// exactly fills the room does not grow. Sizes are 64-bit so that no sum wraps.
uint8_t* TSPBuffer::Reserve(int64_t N) {
  if (N > static_cast<int64_t>(FSize) - FPos) {
    // E.g. FSize 10240, FPos 10000, N 300, block 10240: the vector grows to 20780.
    const int64_t NewSize = static_cast<int64_t>(FSize) + N + FBlockSize;
    if (NewSize > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
    FData.resize(static_cast<size_t>(NewSize));
    FSize = static_cast<int32_t>(NewSize);
  }
  return FData.data() + FPos;
}

bool TSPBuffer::CanRead(int64_t N) const {
  // Refusing reads while writing keeps reads out of the allocated but unwritten room that FSize
  // still counts then.
  return FReadMode && N >= 0 && static_cast<int64_t>(FPos) + N <= FSize;
}

static void PutLE(uint8_t* P, uint32_t V, int Bytes) {
  for (int i = 0; i < Bytes; ++i) P[i] = static_cast<uint8_t>(V >> (8 * i));
}

static uint32_t GetLE(const uint8_t* P, int Bytes) {
  uint32_t V = 0;
  for (int i = 0; i < Bytes; ++i) V |= static_cast<uint32_t>(P[i]) << (8 * i);
  return V;
}

void TSPBuffer::WriteShortStr(const std::string& S) {
  if (FReadMode) return;
  // The length word holds the count actually written, so a cut string reads back as its first
  // 65535 bytes.
  const size_t L = S.size() < 65535 ? S.size() : 65535;
  uint8_t* P = Reserve(2 + static_cast<int64_t>(L));
  PutLE(P, static_cast<uint32_t>(L), 2);
  if (L) std::memcpy(P + 2, S.data(), L);
  FPos += static_cast<int32_t>(2 + L);
}

void TSPBuffer::WriteLongStr(const std::string& S) {
  if (FReadMode) return;
  if (S.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::bad_alloc();
  const int64_t L = static_cast<int64_t>(S.size());
  uint8_t* P = Reserve(4 + L);
  PutLE(P, static_cast<uint32_t>(L), 4);
  if (L) std::memcpy(P + 4, S.data(), static_cast<size_t>(L));
  FPos += static_cast<int32_t>(4 + L);
}

void TSPBuffer::WriteBuf(const void* Data, int32_t Size) {
  if (FReadMode || Size <= 0 || !Data) return;
  std::memcpy(Reserve(Size), Data, static_cast<size_t>(Size));
  FPos += Size;
}

void TSPBuffer::WriteWord(uint16_t V) {
  if (FReadMode) return;
  PutLE(Reserve(2), V, 2);
  FPos += 2;
}

void TSPBuffer::WriteDWord(uint32_t V) {
  if (FReadMode) return;
  PutLE(Reserve(4), V, 4);
  FPos += 4;
}

void TSPBuffer::Rewind() {
  if (!FReadMode) {
    // Only the first Rewind trims; later calls just return to the start, so the data can be read
    // again.
    FSize = FPos;
    FData.resize(static_cast<size_t>(FSize));
    FData.shrink_to_fit();
    FReadMode = true;
  }
  FPos = 0;
}

bool TSPBuffer::ReadShortStr(std::string& S) {
  uint16_t L;
  if (!ReadWord(L)) return false;
  // S is cleared only after the length has been read; a failure there leaves S as it was.
  S.clear();
  if (!CanRead(L)) return false;
  S.assign(reinterpret_cast<const char*>(FData.data() + FPos), L);
  FPos += L;
  return true;
}

bool TSPBuffer::ReadLongStr(std::string& S) {
  uint32_t L;
  if (!ReadDWord(L)) return false;
  S.clear();
  if (!CanRead(L)) return false;  // an unsigned count: never past the data
  S.assign(reinterpret_cast<const char*>(FData.data() + FPos), L);
  FPos += static_cast<int32_t>(L);
  return true;
}

bool TSPBuffer::ReadBuf(void* Data, int32_t N) {
  if (!CanRead(N)) return false;
  // A zero-byte read succeeds even with null Data, but only in read mode.
  if (N == 0) return true;
  if (!Data) return false;
  std::memcpy(Data, FData.data() + FPos, static_cast<size_t>(N));
  FPos += N;
  return true;
}

bool TSPBuffer::ReadWord(uint16_t& V) {
  if (!CanRead(2)) return false;
  V = static_cast<uint16_t>(GetLE(FData.data() + FPos, 2));
  FPos += 2;
  return true;
}

bool TSPBuffer::ReadDWord(uint32_t& V) {
  if (!CanRead(4)) return false;
  V = GetLE(FData.data() + FPos, 4);
  FPos += 4;
  return true;
}
