/*
 * Tests registry helpers against an in-memory store: key path normalising and trimming, a
 * reversible codec between UTF-16 names and single-byte names, reading and writing string values,
 * deleting whole trees or only empty keys, and a binary snapshot stream that saves a key tree into
 * a TSPBuffer and restores it elsewhere. RegistryFixture swaps the global RegistryFactory for the
 * store's own in SetUp and puts the saved one back in TearDown. Helpers called with a null
 * registry therefore reach the same store. FailIf and FailOn make the store refuse chosen
 * operations so the tests can drive the failure paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemRegistry.h"
#include "MyRegistry.h"
#include "MyStrUnit.h"

namespace {

const uint32_t HKCR = RegRootClasses;

// Each byte becomes two upper-case hex digits, with single spaces between bytes, so a mismatch
// shows byte by byte. For example, "Яz" written as UTF-16LE with its terminator reads "2F 04 7A 00
// 00 00".
std::string Hex(const std::string& S) {
  static const char D[] = "0123456789ABCDEF";
  std::string R;
  for (unsigned char B : S) {
    if (!R.empty()) R += ' ';
    R += D[B >> 4];
    R += D[B & 15];
  }
  return R;
}

// Only the bytes written so far, up to Pos, are taken, not the buffer's whole allocation.
std::string BufBytes(const TSPBuffer& B) {
  return std::string(reinterpret_cast<const char*>(B.Data()), static_cast<size_t>(B.Pos()));
}

// ---------------------------------------------------------------------------

class KeyPathTest : public ::testing::Test {};

// Runs of backslashes collapse to one and trailing ones are dropped. Leading forces a single
// leading backslash. Without Leading, a leading backslash is kept only if one was given. A path
// made only of backslashes becomes empty.
TEST_F(KeyPathTest, NormalizeAndBuild) {
  struct TCase {
    const char* S;
    bool Leading;
    const char* Want;
  } Cases[] = {
      {"\\\\SOFTWARE\\\\\\X\\\\", true, "\\SOFTWARE\\X"},
      {"X", true, "\\X"},
      {"X", false, "X"},
      {"\\", true, ""},
      {"\\\\\\", false, ""},
      {"", true, ""},
      {"A\\\\B\\", false, "A\\B"},
      {"\\\\A", false, "\\A"},
  };
  std::string R;
  for (const TCase& C : Cases) {
    NormalizeKeyPath(C.S, C.Leading, R);
    EXPECT_EQ(R, C.Want) << C.S << " " << C.Leading;
  }

  // A key with a leading backslash goes under Base. A key without one stands alone from the root,
  // so "srtfile" ignores "any". An empty key yields the normalised Base, and an empty Base yields
  // the normalised key.
  struct TBuild {
    const char* Key;
    const char* Base;
    const char* Want;
  } Builds[] = {
      {"srtfile", "any", "\\srtfile"},
      {"\\A", "B", "\\B\\A"},
      {"\\A", "", "\\A"},
      {"", "\\B\\", "\\B"},
      {"", "", ""},
      {"A\\\\B\\", "C", "\\A\\B"},
  };
  for (const TBuild& C : Builds) {
    BuildKeyPath(C.Key, C.Base, R);
    EXPECT_EQ(R, C.Want) << C.Key << " | " << C.Base;
  }
}

// StripKeyLevels removes that many trailing names but returns the path unchanged when that would
// remove every name; for example, "\A\B" with 2 stays whole. Zero or negative levels give an empty
// result, and a trailing backslash is not counted as a level.
TEST_F(KeyPathTest, LastNameAndStripLevels) {
  struct TCase {
    const char* Path;
    int32_t Levels;  // -99: LastKeyName
    const char* Want;
  } Cases[] = {
      {"\\A\\B\\", -99, "B"},
      {"A", -99, "A"},
      {"\\", -99, ""},
      {"\\A\\B\\C", 2, "\\A"},
      {"\\A\\B", 2, "\\A\\B"},
      {"A\\B", 1, "A"},
      {"\\A\\B", 0, ""},
      {"\\A\\B", -1, ""},
      {"\\A", 1, "\\A"},
      {"A", 1, "A"},
      {"\\A\\B\\C\\", 1, "\\A\\B"},
      {"\\.srt\\shell\\open\\command", 3, "\\.srt"},
  };
  std::string R;
  for (const TCase& C : Cases) {
    if (C.Levels == -99)
      LastKeyName(C.Path, R);
    else
      StripKeyLevels(C.Path, C.Levels, R);
    EXPECT_EQ(R, C.Want) << C.Path << " " << C.Levels;
  }
}

// ---------------------------------------------------------------------------

class RegNameCodecTest : public ::testing::Test {};

// Characters in the page become one byte each. Any other UTF-16 unit, including U+0098 itself,
// becomes the 0x98 byte followed by four upper-case hex digits, so decoding is never ambiguous.
// There is no best-fit fallback, and even a lone surrogate survives.
TEST_F(RegNameCodecTest, NamesOutsideThePageSurviveTheRoundTrip) {
  struct TCase {
    std::u16string W;
    std::string Bytes;
  } Cases[] = {
      {u"srtfile", "srtfile"},
      {u"Тип\u20AC\u2116", "Тип\x88\xB9"},  // euro and numero are in the page
      {u"a\u65E5b",
       "a\x98"
       "65E5b"},  // not in the page
      {u"\u0098",
       "\x98"
       "0098"},  // the escape byte's own unit
      {u"\u00E9",
       "\x98"
       "00E9"},  // no best fit to 'e'
      {std::u16string(1, u'\xD800'),
       "\x98"
       "D800"},  // a lone surrogate
      {u"?", "?"},
  };
  for (const TCase& C : Cases) {
    const std::string B = RegNameFromUtf16(C.W.data(), C.W.size());
    EXPECT_EQ(Hex(B), Hex(C.Bytes));
    EXPECT_TRUE(RegNameToUtf16(B) == C.W) << Hex(B);
  }
}

// On decoding, 0x98 stands for an escape only when four hex digits follow; fewer digits, or a
// non-hex one, leave it a plain U+0098. Lower-case digits are accepted when decoding, although
// encoding writes upper case.
TEST_F(RegNameCodecTest, BareEscapeByteIsAPlainCharacter) {
  EXPECT_TRUE(RegNameToUtf16("x\x98"
                             "12") ==
              u"x\u0098"
              u"12");
  EXPECT_TRUE(RegNameToUtf16("\x98"
                             "12G4") ==
              u"\u0098"
              u"12G4");
  EXPECT_TRUE(RegNameToUtf16("\x98"
                             "00e9") == u"\u00E9");
}

// ---------------------------------------------------------------------------

class RegistryFixture : public ::testing::Test {
 protected:
  // One store holds every root's keys. Reg sees it through the classes root, and other registry
  // objects in the tests open the same store under other roots.
  TMemRegistryStore Store;
  TMemRegistry Reg{Store, HKCR};
  TRegistryFactory SavedFactory;

  void SetUp() override {
    MakeCaseTable(true, CaseTable);
    // The current factory is saved before it is replaced so TearDown can restore it, even after a
    // test sets RegistryFactory to null.
    SavedFactory = RegistryFactory;
    RegistryFactory = Store.Factory();
  }
  void TearDown() override { RegistryFactory = SavedFactory; }

  // Paths on both sides go through TMemRegistryStore::Fold before comparing. An empty Name fails
  // every value at that path. Each call replaces any earlier rule, so only one failure is armed at
  // a time.
  void FailOn(TMemRegOp Op, const std::string& Path, const std::string& Name = "") {
    Store.FailIf = [=](TMemRegOp O, uint32_t, const std::string& P, const std::string& N) {
      return O == Op && TMemRegistryStore::Fold(P) == TMemRegistryStore::Fold(Path) &&
             (Name.empty() || N == Name);
    };
  }
};

class RegStringTest : public RegistryFixture {};

TEST_F(RegStringTest, StringsAreUtf16WithTheirZero) {
  std::unique_ptr<TRegKey> K = Reg.OpenKey("\\K", true);
  ASSERT_TRUE(K);
  ASSERT_TRUE(K->WriteString("s", "Яz"));
  TRegValue V;
  ASSERT_TRUE(Store.Get(HKCR, "\\K", "s", V));
  EXPECT_EQ(V.Type, RegTypeSz);
  EXPECT_EQ(Hex(V.Data), "2F 04 7A 00 00 00");
}

// Only Sz and ExpandSz are accepted. Reading stops at the first zero unit, drops an odd final
// byte, and turns a unit outside the page into "?", without the escape used for names. On any
// failure, including a missing value, S is cleared.
TEST_F(RegStringTest, ReadStringTakesOnlyStringTypes) {
  struct TCase {
    uint32_t Type;
    std::string Data;
    bool Ok;
    std::string Want;
  } Cases[] = {
      {RegTypeSz, std::string("a\0b\0\0\0", 6), true, "ab"},
      {RegTypeExpandSz, std::string("%\0X\0\0\0", 6), true, "%X"},
      {RegTypeSz, std::string("a\0b\0", 4), true, "ab"},         // no terminator
      {RegTypeSz, std::string("a\0\0\0b\0\0\0", 8), true, "a"},  // cut at the first zero
      {RegTypeSz, std::string("a\0b", 3), true, "a"},            // odd byte left out
      {RegTypeSz, std::string("\xE5\x65\0\0", 4), true, "?"},    // outside the page
      {RegTypeSz, "", true, ""},
      {RegTypeDword, std::string("\1\0\0\0", 4), false, ""},
      {RegTypeMultiSz, std::string("a\0\0\0\0\0", 6), false, ""},
      {RegTypeBinary, std::string("a\0", 2), false, ""},
  };
  std::unique_ptr<TRegKey> K = Reg.OpenKey("\\K", true);
  for (const TCase& C : Cases) {
    // Set overwrites "v" each time, so the one key opened before the loop serves every case.
    Store.Set(HKCR, "\\K", "v", C.Type, C.Data);
    std::string S = "old";
    EXPECT_EQ(K->ReadString("v", S), C.Ok) << Hex(C.Data);
    EXPECT_EQ(S, C.Want) << Hex(C.Data);
  }
  std::string S = "old";
  EXPECT_FALSE(K->ReadString("missing", S));
  EXPECT_EQ(S, "");
}

// ---------------------------------------------------------------------------

class DeleteKeyTreeTest : public RegistryFixture {
 protected:
  // The tree is \A, holding \B\C with a value and \D with a default value, plus a sibling \Other
  // that no delete under \A may touch.
  void SetUp() override {
    RegistryFixture::SetUp();
    Store.Set(HKCR, "\\A\\B\\C", "v", RegTypeSz, "x");
    Store.Set(HKCR, "\\A\\D", "", RegTypeSz, "y");
    Store.Set(HKCR, "\\Other", "w", RegTypeSz, "z");
  }
};

TEST_F(DeleteKeyTreeTest, EdgesOfThePath) {
  // A missing key counts as already deleted. An empty path, the bare root and a null registry are
  // refused, and nothing is deleted by any of these calls.
  EXPECT_TRUE(DeleteKeyTree(&Reg, "\\Missing"));
  EXPECT_FALSE(DeleteKeyTree(&Reg, ""));
  EXPECT_FALSE(DeleteKeyTree(&Reg, "\\"));
  EXPECT_FALSE(DeleteKeyTree(nullptr, "\\A"));
  EXPECT_TRUE(Store.Exists(HKCR, "\\A\\B\\C"));
}

TEST_F(DeleteKeyTreeTest, DeletesTheWholeTreeAndNothingBeside) {
  // A path given without a leading backslash is still taken from the root.
  EXPECT_TRUE(DeleteKeyTree(&Reg, "A"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\A"));
  EXPECT_TRUE(Store.Exists(HKCR, "\\Other"));
}

TEST_F(DeleteKeyTreeTest, GoesDepthFirstWhenThePlatformCannot) {
  // With the store's whole-tree delete refused, the helper falls back to deleting key by key,
  // deepest first, and still removes everything.
  Store.FailIf = [](TMemRegOp Op, uint32_t, const std::string&, const std::string&) {
    return Op == mroDeleteTree;
  };
  EXPECT_TRUE(DeleteKeyTree(&Reg, "\\A"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\A"));
}

TEST_F(DeleteKeyTreeTest, FailedLeafKeepsItsBranchAndLaterPathsStayFromTheRoot) {
  Store.FailIf = [](TMemRegOp Op, uint32_t, const std::string& P, const std::string&) {
    return Op == mroDeleteTree || (Op == mroDeleteKey && P == "\\A\\B\\C");
  };
  // Only the leaf \A\B\C refuses, so the call reports false and that leaf survives.
  EXPECT_FALSE(DeleteKeyTree(&Reg, "\\A"));
  EXPECT_TRUE(Store.Exists(HKCR, "\\A\\B\\C"));
  Store.FailIf = nullptr;
  // Not taken below the key the failed pass stopped in.
  Store.Set(HKCR, "\\A\\B\\C\\Other", "q", RegTypeSz, "1");
  // \A\B\C\Other has the same last name as \Other; only the root-level \Other may go.
  EXPECT_TRUE(DeleteKeyTree(&Reg, "\\Other"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\Other"));
  EXPECT_TRUE(Store.Exists(HKCR, "\\A\\B\\C\\Other"));
}

// ---------------------------------------------------------------------------

class PruneTest : public RegistryFixture {};

TEST_F(PruneTest, DeleteKeyIfEmptyKeepsTheBranchWithAValue) {
  Store.Set(HKCR, "\\T\\Keep\\Deep", "v", RegTypeSz, "x");
  Store.Make(HKCR, "\\T\\Keep\\Empty");
  Store.Make(HKCR, "\\T\\Gone\\Gone2");
  // The root is refused. \T survives because a descendant holds a value, while its empty branches
  // \Keep\Empty and \Gone are removed, as the Dump shows. Dump lists keys relative to the given
  // one, and each value as its name, its type in eight hex digits and its data in hex.
  EXPECT_FALSE(DeleteKeyIfEmpty(&Reg, "\\"));
  EXPECT_FALSE(DeleteKeyIfEmpty(&Reg, "\\T"));
  EXPECT_EQ(Store.Dump(HKCR, "\\T"), "[]\n[\\Keep]\n[\\Keep\\Deep]\n  \"v\" 00000001 78\n");
  // A missing key counts as removed, and a tree holding only empty keys goes whole.
  EXPECT_TRUE(DeleteKeyIfEmpty(&Reg, "\\Missing"));
  Store.Make(HKCR, "\\E\\F\\G");
  EXPECT_TRUE(DeleteKeyIfEmpty(&Reg, "E"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\E"));
}

// Levels of 3 lets the chain delete the leaf and then its two parents, stopping before \SOFTWARE.
// The chain stops and returns false at the first key that still has a value or another subkey. A
// seed entry of the form "key=value" creates a value named after the '=' with data "1", shown as
// 31 in the Dump.
TEST_F(PruneTest, ChainGoesOnlyUpwardsWhileEachKeyIsEmpty) {
  const uint32_t HKLM = RegRootLocalMachine;
  struct TCase {
    const char* Name;
    std::vector<std::string> Seed;  // keys; "key=value" adds a value
    bool Result;
    const char* Dump;  // of \SOFTWARE afterwards
  } Cases[] = {
      {"all empty", {"\\SOFTWARE\\Norvane\\Cuemend\\LastExt"}, true, "[]\n"},
      {"chain already gone", {"\\SOFTWARE"}, true, "[]\n"},
      {"another product's empty key stays",
       {"\\SOFTWARE\\Norvane\\Cuemend\\LastExt", "\\SOFTWARE\\Norvane\\Other\\Empty"},
       false,
       "[]\n[\\Norvane]\n[\\Norvane\\Other]\n[\\Norvane\\Other\\Empty]\n"},
      {"settings value keeps the program key",
       {"\\SOFTWARE\\Norvane\\Cuemend\\LastExt", "\\SOFTWARE\\Norvane\\Cuemend=v"},
       false,
       "[]\n[\\Norvane]\n[\\Norvane\\Cuemend]\n  \"v\" 00000001 31\n"},
      {"a backup left keeps everything",
       {"\\SOFTWARE\\Norvane\\Cuemend\\LastExt\\srt"},
       false,
       "[]\n[\\Norvane]\n[\\Norvane\\Cuemend]\n[\\Norvane\\Cuemend\\LastExt]\n"
       "[\\Norvane\\Cuemend\\LastExt\\srt]\n"},
      {"vendor value",
       {"\\SOFTWARE\\Norvane\\Cuemend", "\\SOFTWARE\\Norvane=v"},
       false,
       "[]\n[\\Norvane]\n  \"v\" 00000001 31\n"},
  };
  for (const TCase& C : Cases) {
    // A fresh store and registry under the local machine root for each case keep the cases
    // independent.
    TMemRegistryStore S;
    TMemRegistry R(S, HKLM);
    for (const std::string& K : C.Seed) {
      const size_t Eq = K.find('=');
      if (Eq == std::string::npos)
        S.Make(HKLM, K);
      else
        S.Set(HKLM, K.substr(0, Eq), K.substr(Eq + 1), RegTypeSz, "1");
    }
    EXPECT_EQ(DeleteKeyChainIfEmpty(&R, "\\SOFTWARE\\Norvane\\Cuemend\\LastExt", 3), C.Result) << C.Name;
    EXPECT_EQ(S.Dump(HKLM, "\\SOFTWARE"), C.Dump) << C.Name;
  }
}

TEST_F(PruneTest, ChainStopsAtAKeyThatCannotBeDeleted) {
  Store.Make(HKCR, "\\V\\P\\L");
  FailOn(mroDeleteKey, "\\V\\P");
  // The leaf L is deleted first, then the refused delete of \V\P stops the chain before \V is
  // tried.
  EXPECT_FALSE(DeleteKeyChainIfEmpty(&Reg, "\\V\\P\\L", 3));
  EXPECT_EQ(Store.Dump(HKCR, "\\V"), "[]\n[\\P]\n");
}

// ---------------------------------------------------------------------------

class SnapshotTest : public RegistryFixture {
 protected:
  // A null Buf makes SaveKeyToBuffer create the buffer, while an existing buffer gets the snapshot
  // appended.
  std::unique_ptr<TSPBuffer> Buf;

  // The seeded values cover every handled type, an empty binary and an unknown type 0x12345678,
  // and one subkey holds no values, so a round trip exercises each case.
  void SeedSrt() {
    Store.Set(HKCR, "\\.srt", "", RegTypeSz, std::string("O\0t\0\0\0", 6));
    Store.Set(HKCR, "\\.srt", "Content Type", RegTypeSz, std::string("x\0\0\0", 4));
    Store.Set(HKCR, "\\.srt\\shell\\open\\command", "", RegTypeExpandSz,
              std::string("%\0"
                          "1\0\0\0",
                          6));
    Store.Set(HKCR, "\\.srt\\shell\\open\\command", "n", RegTypeDword, std::string("\x78\x56\x34\x12", 4));
    Store.Set(HKCR, "\\.srt\\OpenWithList", "m", RegTypeMultiSz, std::string("a\0\0\0b\0\0\0\0\0", 10));
    Store.Set(HKCR, "\\.srt\\OpenWithList", "e", RegTypeBinary, "");
    Store.Set(HKCR, "\\.srt\\OpenWithList", "odd", 0x12345678u, "\x01\x02\x03");
    Store.Make(HKCR, "\\.srt\\Empty");
  }
};

TEST_F(SnapshotTest, StreamLayout) {
  Store.Set(HKCR, "\\K", "v", RegTypeDword, std::string("\1\0\0\0", 4));
  Store.Make(HKCR, "\\K\\S");
  // The layout shown: RootPath has a 32-bit length, and key names and value names have 16-bit
  // lengths. Level is 16 bits, while value count, type and data size are 32 bits each. The root
  // record's name is empty. A new buffer gets a block size of 10240.
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\K", &Reg, 0));
  ASSERT_TRUE(Buf);
  EXPECT_EQ(Buf->BlockSize(), 10240);
  EXPECT_EQ(Hex(BufBytes(*Buf)),
            "02 00 00 00 5C 4B "                             // RootPath
            "02 00 00 00 "                                   // KeyCount
            "00 00 00 00 01 00 00 00 "                       // "", level 0, one value
            "01 00 76 04 00 00 00 04 00 00 00 01 00 00 00 "  // v, DWORD, 4 bytes
            "01 00 53 01 00 00 00 00 00");                   // S, level 1, no values
}

TEST_F(SnapshotTest, ValuesAreWrittenFromTheLastToTheFirst) {
  Store.Set(HKCR, "\\K", "a", RegTypeSz, "");
  Store.Set(HKCR, "\\K", "b", RegTypeSz, "");
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\K", &Reg, 0));
  // The first 18 bytes (RootPath 6, KeyCount 4, root name 2, level 2, count 4) take 3 hex
  // characters each and are skipped. Each value here then takes 11 bytes, and "b" comes before "a"
  // although "a" was set first.
  EXPECT_EQ(Hex(BufBytes(*Buf)).substr(3 * 18),
            "01 00 62 01 00 00 00 00 00 00 00 01 00 61 01 00 00 00 00 00 00 00");
}

TEST_F(SnapshotTest, RestoreRecreatesTheTreeWhereverAsked) {
  SeedSrt();
  const std::string Original = Store.Dump(HKCR, "\\.srt");
  struct TCase {
    const char* Path;
    const char* Where;
  } Cases[] = {
      {"", "\\.srt"},
      {"\\X", "\\X"},
      {"X\\", "\\X"},
      {"\\\\X", "\\X\\.srt"},
      {"\\\\SOFTWARE\\A", "\\SOFTWARE\\A\\.srt"},
      {"\\\\", "\\.srt"},
  };
  for (const TCase& C : Cases) {
    // Each case saves afresh and deletes the original, so the restored copy is the only one and
    // Exists can tell where it went.
    Buf.reset();
    ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\.srt", &Reg, 0));
    ASSERT_TRUE(DeleteKeyTree(&Reg, "\\.srt"));
    Buf->Rewind();
    EXPECT_TRUE(RestoreKeyFromBuffer(Buf.get(), C.Path, true, &Reg, 0)) << C.Path;
    EXPECT_EQ(Store.Dump(HKCR, C.Where), Original) << C.Path;
    if (std::string(C.Where) != "\\.srt") {
      EXPECT_FALSE(Store.Exists(HKCR, "\\.srt")) << C.Path;
      // Back where it was, for the next case.
      Buf->Rewind();
      ASSERT_TRUE(RestoreKeyFromBuffer(Buf.get(), "", true, &Reg, 0));
      // The top key created by the case is removed, chosen by the second character of Where.
      ASSERT_TRUE(DeleteKeyTree(&Reg, C.Where[1] == 'S' ? "\\SOFTWARE" : "\\X"));
    }
  }
}

TEST_F(SnapshotTest, WorkedExampleKeysUnderAnotherKey) {
  Store.Make(HKCR, "\\.srt\\shell\\open\\command");
  Store.Make(HKCR, "\\.srt\\OpenWithList");
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\.srt", &Reg, 0));
  Buf->Rewind();
  TMemRegistry Hklm(Store, RegRootClasses);
  // A nonzero root argument switches Hklm, built on the classes root, to the local machine root,
  // as RootKey shows. Keys without values are recreated too.
  ASSERT_TRUE(RestoreKeyFromBuffer(Buf.get(), "\\\\SOFTWARE\\A", true, &Hklm, RegRootLocalMachine));
  EXPECT_EQ(Hklm.RootKey, RegRootLocalMachine);
  EXPECT_EQ(Store.Dump(RegRootLocalMachine, "\\SOFTWARE\\A"),
            "[]\n[\\.srt]\n[\\.srt\\OpenWithList]\n[\\.srt\\shell]\n[\\.srt\\shell\\open]\n"
            "[\\.srt\\shell\\open\\command]\n");
}

TEST_F(SnapshotTest, OverwriteReplacesOnlyNamedValues) {
  Store.Set(HKCR, "\\K", "a", RegTypeSz, "new");
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\K", &Reg, 0));
  Buf->Rewind();
  // Without Overwrite, an existing value of the same name keeps its data and type. With Overwrite,
  // both are replaced. In either mode, a value absent from the snapshot stays.
  for (bool Overwrite : {false, true}) {
    Store.Set(HKCR, "\\K", "a", RegTypeBinary, "old");
    Store.Set(HKCR, "\\K", "extra", RegTypeSz, "keep");
    Buf->Rewind();
    EXPECT_TRUE(RestoreKeyFromBuffer(Buf.get(), "", Overwrite, &Reg, 0));
    TRegValue V;
    ASSERT_TRUE(Store.Get(HKCR, "\\K", "a", V));
    EXPECT_EQ(V.Data, Overwrite ? "new" : "old");
    EXPECT_EQ(V.Type, Overwrite ? RegTypeSz : RegTypeBinary);
    EXPECT_TRUE(Store.Get(HKCR, "\\K", "extra", V));
  }
}

TEST_F(SnapshotTest, SnapshotsFollowOneAnotherInOneBuffer) {
  SeedSrt();
  Store.Set(HKCR, "\\srtfile\\DefaultIcon", "", RegTypeSz, "i");
  const std::string A = Store.Dump(HKCR, "\\.srt"), B = Store.Dump(HKCR, "\\srtfile");
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\.srt", &Reg, 0));
  const int32_t First = Buf->Pos();
  // A null registry with an explicit root takes a registry from the factory. The second snapshot
  // is appended after the first.
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\srtfile", nullptr, RegRootClasses));
  EXPECT_GT(Buf->Pos(), First);
  Buf->Rewind();
  TMemRegistry Hklm(Store, RegRootLocalMachine);
  // Each restore reads exactly one snapshot and leaves Pos at its end. The third call, starting at
  // the end of the buffer, fails. Root 0 keeps Hklm's own root.
  EXPECT_TRUE(RestoreKeyFromBuffer(Buf.get(), "\\\\B", true, &Hklm, 0));
  EXPECT_EQ(Buf->Pos(), First);
  EXPECT_TRUE(RestoreKeyFromBuffer(Buf.get(), "\\\\B", true, &Hklm, 0));
  EXPECT_EQ(Buf->Pos(), Buf->Size());
  EXPECT_FALSE(RestoreKeyFromBuffer(Buf.get(), "\\\\B", true, &Hklm, 0));
  EXPECT_EQ(Store.Dump(RegRootLocalMachine, "\\B\\.srt"), A);
  EXPECT_EQ(Store.Dump(RegRootLocalMachine, "\\B\\srtfile"), B);
}

TEST_F(SnapshotTest, MoreThan65535ValuesAreKept) {
  // 65537 values would wrap a 16-bit count, but the value count is 32 bits, so all of them come
  // back.
  for (int i = 0; i < 65537; ++i) Store.Set(HKCR, "\\Big", std::to_string(i), RegTypeDword, "1234");
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\Big", &Reg, 0));
  Buf->Rewind();
  ASSERT_TRUE(RestoreKeyFromBuffer(Buf.get(), "\\Copy", true, &Reg, 0));
  EXPECT_EQ(Store.Find(HKCR, "\\Copy")->Values.size(), 65537u);
}

// Every failed save leaves the buffer exactly as it was: the snapshot saved
// before it still restores, and nothing follows it.
TEST_F(SnapshotTest, FailedSaveAddsNothing) {
  SeedSrt();
  struct TCase {
    const char* Name;
    TMemRegOp Op;
    const char* Path;
    const char* Value;
    const char* Root;
  } Cases[] = {
      {"root missing", mroOpen, "", "", "\\Missing"},
      {"root not opened", mroOpen, "\\.srt", "", "\\.srt"},
      {"subkey not opened", mroOpen, "\\.srt\\shell\\open", "", "\\.srt"},
      {"value not read", mroRead, "\\.srt\\shell\\open\\command", "n", "\\.srt"},
      {"values not listed", mroEnumValues, "\\.srt\\OpenWithList", "", "\\.srt"},
      {"subkeys not listed", mroEnumKeys, "\\.srt\\shell", "", "\\.srt"},
      {"empty path", mroOpen, "", "", "\\"},
  };
  Store.Set(HKCR, "\\First", "f", RegTypeSz, "1");
  // Each case starts from a buffer holding a good \First snapshot, so a failed save that wrote
  // part of a record would show up as extra bytes.
  for (const TCase& C : Cases) {
    Buf.reset();
    Store.FailIf = nullptr;
    ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\First", &Reg, 0));
    const std::string Before = BufBytes(*Buf);
    FailOn(C.Op, C.Path, C.Value);
    EXPECT_FALSE(SaveKeyToBuffer(Buf, C.Root, &Reg, 0)) << C.Name;
    EXPECT_EQ(Hex(BufBytes(*Buf)), Hex(Before)) << C.Name;
  }
  Store.FailIf = nullptr;
  // A value name 65536 bytes long does not fit the 16-bit name length. The save fails, but the
  // buffer it had to create still exists, with nothing written.
  Store.Set(HKCR, "\\Long", std::string(65536, 'n'), RegTypeSz, "");
  Buf.reset();
  EXPECT_FALSE(SaveKeyToBuffer(Buf, "\\Long", &Reg, 0));
  ASSERT_TRUE(Buf);
  EXPECT_EQ(Buf->Pos(), 0);
}

TEST_F(SnapshotTest, FailedRestoreStopsAndKeepsWhatWasMade) {
  SeedSrt();
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\.srt", &Reg, 0));
  Buf->Rewind();
  ASSERT_TRUE(DeleteKeyTree(&Reg, "\\.srt"));
  FailOn(mroCreate, "\\.srt\\OpenWithList");
  // The create of \.srt\OpenWithList is refused. Restoring stops there, and keys already made,
  // such as the command key, remain.
  EXPECT_FALSE(RestoreKeyFromBuffer(Buf.get(), "", true, &Reg, 0));
  EXPECT_TRUE(Store.Exists(HKCR, "\\.srt\\shell\\open\\command"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\.srt\\OpenWithList"));

  Buf->Rewind();
  FailOn(mroWrite, "\\Y", "Content Type");
  // Restoring into \Y creates the key before the refused write of "Content Type".
  EXPECT_FALSE(RestoreKeyFromBuffer(Buf.get(), "\\Y", true, &Reg, 0));
  // Values go last to first: the failing one was the first, nothing followed.
  EXPECT_EQ(Store.Dump(HKCR, "\\Y"), "[]\n");
}

TEST_F(SnapshotTest, RestoreRefusesBuffersItCannotTrust) {
  // A null buffer is refused, and so is a new TSPBuffer that was only created for writing and
  // never filled.
  EXPECT_FALSE(RestoreKeyFromBuffer(nullptr, "", true, &Reg, 0));
  TSPBuffer Writing(16);
  EXPECT_FALSE(RestoreKeyFromBuffer(&Writing, "", true, &Reg, 0));

  Store.Make(HKCR, "\\K\\S\\T");
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\K", &Reg, 0));
  const std::string Good = BufBytes(*Buf);
  // Each corrupt stream is the good snapshot with bytes replaced at one offset. For example,
  // offset 20 is the first byte of S's name, so writing a backslash there makes the name contain
  // one.
  auto Patched = [&](size_t At, const std::string& Bytes) {
    std::string Raw = Good;
    Raw.replace(At, Bytes.size(), Bytes);
    return Raw;
  };
  // Offsets: RootPath 0..5, KeyCount 6, root record 10 (name 2, level 2, count 4),
  // S at 18 (name 3, level at 21), T at 27 (name 3, level at 30).
  struct TCase {
    const char* Name;
    std::string Raw;
  } Cases[] = {
      {"cut short", Good.substr(0, Good.size() - 1)},
      {"more keys than records", Patched(6, std::string("\x04", 1))},
      {"level jumps by two", Patched(30, std::string("\x03", 1))},
      {"second key at level 0", Patched(21, std::string("\x00", 1))},
      {"name with a backslash", Patched(20, "\\")},
  };
  // Every corrupt stream goes into a fresh store through a TSPBuffer(0) that is filled and then
  // rewound, so a failure cannot depend on state left by an earlier case.
  for (const TCase& C : Cases) {
    TMemRegistryStore S;
    TMemRegistry R(S, HKCR);
    TSPBuffer B(0);
    B.WriteBuf(C.Raw.data(), static_cast<int32_t>(C.Raw.size()));
    B.Rewind();
    EXPECT_FALSE(RestoreKeyFromBuffer(&B, "\\Z", true, &R, 0)) << C.Name;
  }
}

TEST_F(SnapshotTest, WithoutARegistryObjectTheFactoryIsUsed) {
  Store.Set(RegRootCurrentUser, "\\U", "u", RegTypeSz, "1");
  // With a null registry and root 0, the factory's registry reads the current user root, where the
  // value was stored.
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\U", nullptr, 0));
  Buf->Rewind();
  ASSERT_TRUE(RestoreKeyFromBuffer(Buf.get(), "\\U2", true, nullptr, 0));
  EXPECT_EQ(Store.Dump(RegRootCurrentUser, "\\U2"), Store.Dump(RegRootCurrentUser, "\\U"));
  // With no factory at all, a save without a registry object has nothing to open and fails.
  RegistryFactory = nullptr;
  Buf.reset();
  EXPECT_FALSE(SaveKeyToBuffer(Buf, "\\U", nullptr, 0));
}

}  // namespace
