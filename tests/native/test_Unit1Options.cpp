/*
 * Tests for loading and saving editor options through an in-memory registry. Expected mirrors
 * OptionTable row by row, in the order the values are written. The OptionsTest fixture plants raw
 * values with Put, loads with Load, and compares whole option sets by their saved form with
 * Stored. Other tests cover typed reads, range and type checks on load, failure handling, window
 * and pane geometry, and block-range packing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "MemRegistry.h"
#include "Sp_Procs.h"
#include "Unit1Options.h"

namespace {
// Every value in these tests lives under this root.
const uint32_t HKCU = RegRootCurrentUser;
// Key under which SaveOptionValues writes and from which LoadOptionValues reads every option.
const char* const Key = "\\SOFTWARE\\Norvane\\Cuemend";

// Upper-case two-digit hex per byte, so "\x07" gives "07"; binary data compares readably this way.
std::string Hex(const std::string& D) {
  std::string S;
  char B[4];
  for (unsigned char C : D) {
    std::snprintf(B, sizeof B, "%02X", C);
    S += B;
  }
  return S;
}

// Four bytes, low byte first, as a DWORD is stored. -100 gives 9C FF FF FF, as checked for
// FormLeft.
std::string Dword(int32_t V) {
  std::string D;
  for (int i = 0; i < 4; ++i) D += static_cast<char>((static_cast<uint32_t>(V) >> (8 * i)) & 0xFF);
  return D;
}

// One row of the stored table: kind letter (S string, I integer, B boolean,
// Y byte, W word, L look) and the default as it must be stored.
struct TRow {
  const char* Name;
  char Kind;
  // Rows with an empty integer default are window bounds, which the first-save test skips, so it
  // never parses them.
  const char* Default;  // text, decimal or hex bytes
};

// The order is checked against OptionTable and against the order names are written, so rows may
// not be moved independently.
const TRow Expected[] = {
    {"LastOpenFile", 'S', ""},
    {"LastSaveFile", 'S', ""},
    {"LastInsertFile", 'S', ""},
    {"LastOpenFilterType", 'I', "1"},
    {"LastSaveFilterType", 'I', "1"},
    {"Repl_MemWhat", 'S', ""},
    {"Repl_MemWith", 'S', ""},
    {"Repl_What", 'S', ""},
    {"Repl_With", 'S', ""},
    {"GoFrm_FLeft", 'I', "-1000"},
    {"GoFrm_FTop", 'I', "-1000"},
    {"GoFrm_AutoClose", 'B', "0"},
    {"GoFrm_CanText", 'B', "0"},
    {"GoFrm_ErrMess", 'B', "1"},
    {"GoFrm_Win", 'B', "0"},
    {"GoFrm_Pos", 'I', "0"},
    {"GoFrm_BlcStr", 'I', "0"},
    {"GoFrm_NearT", 'B', "0"},
    {"GoFrm_UseSec", 'B', "0"},
    {"GoFrm_Time", 'I', "0"},
    {"SaveWindow", 'B', "0"},
    {"ShowHints", 'B', "1"},
    {"Ext_doAsk", 'B', "1"},
    {"Ext_doColor", 'B', "0"},
    {"MaxFileSize", 'I', "512"},
    {"Show_Panel", 'B', "1"},
    {"SaveLast", 'B', "0"},
    {"SaveLastAdd", 'S', "_before"},
    {"AutoConv", 'Y', "00"},
    {"Diap_Rem", 'B', "0"},
    {"Diap_Clr", 'B', "0"},
    {"Diap_Values", 'I', "0"},
    {"Oper_ind", 'I', "0"},
    {"OP_FErr_Dlit", 'B', "1"},
    {"OP_FErr_DlitVal", 'I', "500"},
    {"OP_FErr_DlitBig", 'B', "0"},
    {"OP_FErr_DlitBigV", 'I', "20"},
    {"OP_FErr_CrosT", 'B', "1"},
    {"OP_FErr_StrNum", 'B', "0"},
    {"OP_FErr_StrNumVal", 'I', "2"},
    {"OP_FErr_Symb", 'B', "0"},
    {"OP_FErr_Symb_S", 'S', "[,],{,},<i>,/,\\"},
    {"OP_FErr_Struct", 'B', "1"},
    {"OP_FErr_EBlc", 'B', "0"},
    {"OP_FErr_CrosB", 'B', "0"},
    {"Op_Edt_Sfnd", 'S', ""},
    {"Op_Edt_Srep", 'S', ""},
    {"Op_Edt_GoVisbl", 'B', "1"},
    {"OP_Edt_GoStr", 'W', "0100"},
    {"OP_Edt_GoBlc", 'W', "0000"},
    {"OP_Edt_Time", 'I', "0"},
    {"OP_Edt_UseSec", 'B', "0"},
    {"OP_Edt_NearT", 'B', "0"},
    {"OP_Edt_ErrMess", 'B', "1"},
    {"Op_Norm_Renum", 'B', "1"},
    {"Op_Norm_RSpace", 'B', "1"},
    {"Op_Norm_Strs", 'B', "0"},
    {"Op_WideT_ms", 'B', "1"},
    {"Op_WideT_frombeg", 'B', "1"},
    {"Op_WideT_MoveEnds", 'B', "1"},
    {"Op_WideT_DoDlit", 'B', "0"},
    {"SpMessWin", 'Y', "03"},
    {"SpMessWinLast", 'Y', "03"},
    {"Panel_Vsbl", 'B', "1"},
    {"FormHeight", 'I', ""},
    {"FormWidth", 'I', ""},
    {"FormLeft", 'I', ""},
    {"FormTop", 'I', ""},
    {"FormState", 'I', "0"},
    {"FormMsPanSize", 'I', "0"},
    {"FontEdit", 'L', "080000FF050000FF01000000F3FFFFFF000000000800000000000000"},
    {"FontNoEdit", 'L', "080000FF1E0000FF01000000F3FFFFFF000000000800000000000000"},
    {"FontEditName", 'S', "Lucida Console"},
    {"FontMess", 'L', "00008000BDEFFF0001000000F3FFFFFF000000000800000000000000"},
    {"FontMessName", 'S', "MS Sans Serif"},
};

// The five values marked WindowBounds, which are written and read only when SaveWindow is on.
// FormMsPanSize is not among them.
bool IsBounds(const std::string& N) {
  return N == "FormHeight" || N == "FormWidth" || N == "FormLeft" || N == "FormTop" || N == "FormState";
}

class OptionsTest : public ::testing::Test {
 protected:
  // Tests reset the store by assigning a fresh one and keep using Reg with it.
  TMemRegistryStore Store;
  TMemRegistry Reg{Store, HKCU};

  TOptValues Load() {
    TOptValues V;
    EXPECT_TRUE(LoadOptionValues(Reg, V));
    return V;
  }
  // The values as the registry would hold them: equal dumps, equal values.
  static std::string Stored(const TOptValues& V) {
    // A separate store keeps the comparison apart from the fixture's Store. Two option sets count
    // as equal when their saved dumps are equal.
    TMemRegistryStore S;
    TMemRegistry R(S, HKCU);
    EXPECT_TRUE(SaveOptionValues(R, V));
    return S.Dump(HKCU, Key);
  }
  void Put(const std::string& Name, uint32_t Type, const std::string& Data) {
    // Writes raw typed data directly, bypassing SaveOptionValues, so wrong types and sizes can be
    // planted.
    Store.Set(HKCU, Key, Name, Type, Data);
  }
};
}  // namespace

TEST_F(OptionsTest, TableHoldsEveryValueWithItsKindInOrder) {
  const auto& T = OptionTable();
  ASSERT_EQ(T.size(), sizeof Expected / sizeof Expected[0]);
  // Kind indexes this string, so the kind enumeration must run string, integer, boolean, byte,
  // word, look.
  const char Kinds[] = "SIBYWL";
  for (size_t i = 0; i < T.size(); ++i) {
    SCOPED_TRACE(Expected[i].Name);
    EXPECT_STREQ(T[i].Name, Expected[i].Name);
    EXPECT_EQ(Kinds[T[i].Kind], Expected[i].Kind);
    EXPECT_EQ(T[i].WindowBounds, IsBounds(Expected[i].Name));
    // The field's type says the same as the kind.
    const size_t FieldKinds[] = {okString, okInteger, okBoolean, okByte, okWord, okLook};
    // Integer rows must hold alternative 1 of Field. Every other row's alternative, mapped through
    // FieldKinds, must name its own kind.
    if (T[i].Kind == okInteger)
      EXPECT_EQ(T[i].Field.index(), 1u);
    else
      EXPECT_EQ(FieldKinds[T[i].Field.index()], T[i].Kind);
  }
}

TEST_F(OptionsTest, FirstSaveWritesEveryDefaultWithItsTypeAndBytes) {
  TOptValues V;
  // With no key present, loading gives every default.
  ASSERT_TRUE(LoadOptionValues(Reg, V));  // no key: all defaults
  EXPECT_FALSE(Store.Exists(HKCU, Key));  // loading never creates it
  ASSERT_TRUE(SaveOptionValues(Reg, V));
  TMemRegistry R(Store, HKCU);
  auto K = R.OpenKeyReadOnly(Key);
  ASSERT_TRUE(K);
  std::vector<std::string> Names;
  ASSERT_TRUE(K->GetValueNames(Names));
  std::vector<std::string> Want;
  for (const TRow& Row : Expected)
    if (!IsBounds(Row.Name)) Want.push_back(Row.Name);
  EXPECT_EQ(Names, Want);  // also the order of writing
  for (const TRow& Row : Expected) {
    if (IsBounds(Row.Name)) continue;
    SCOPED_TRACE(Row.Name);
    TRegValue Got;
    ASSERT_TRUE(K->ReadValue(Row.Name, Got));
    // Strings are stored as text, integers and booleans as 4-byte DWORDs, and byte, word and look
    // values as binary with exactly the bytes in Expected.
    switch (Row.Kind) {
      case 'S': {
        EXPECT_EQ(Got.Type, RegTypeSz);
        std::string S;
        EXPECT_TRUE(K->ReadString(Row.Name, S));
        EXPECT_EQ(S, Row.Default);
        break;
      }
      case 'I':
      case 'B':
        EXPECT_EQ(Got.Type, RegTypeDword);
        // Comparing hex shows both the value and its byte order.
        EXPECT_EQ(Hex(Got.Data), Hex(Dword(std::stoi(Row.Default))));
        break;
      default:
        EXPECT_EQ(Got.Type, RegTypeBinary);
        EXPECT_EQ(Hex(Got.Data), Row.Default);
    }
  }
}

TEST_F(OptionsTest, WindowBoundsAreWrittenAndReadOnlyWithSaveWindow) {
  TOptValues V;
  V.SaveWindow = true;
  // Height, width, left, top and state are written only because SaveWindow is set.
  V.FormHeight = 600, V.FormWidth = 800, V.FormLeft = -100, V.FormTop = 30, V.FormState = 2;
  ASSERT_TRUE(SaveOptionValues(Reg, V));
  TRegValue Got;
  ASSERT_TRUE(Store.Get(HKCU, Key, "FormLeft", Got));
  // Two's complement of -100, low byte first.
  EXPECT_EQ(Hex(Got.Data), "9CFFFFFF");
  TOptValues L = Load();
  EXPECT_EQ(L.FormHeight, 600);
  EXPECT_EQ(L.FormWidth, 800);
  EXPECT_EQ(L.FormLeft, -100);
  EXPECT_EQ(L.FormTop, 30);
  EXPECT_EQ(L.FormState, 2);
  // Switched off, the stored bounds are not read.
  Put("SaveWindow", RegTypeDword, Dword(0));
  L = Load();
  // With the switch off, unread bounds report NoStoredBound, while FormState falls back to 0.
  EXPECT_EQ(L.FormHeight, NoStoredBound);
  EXPECT_EQ(L.FormLeft, NoStoredBound);
  EXPECT_EQ(L.FormState, 0);
}

TEST_F(OptionsTest, SavedValuesComeBack) {
  TOptValues V;
  // A Cyrillic path must survive the round trip as text.
  V.LastOpenFile = "C:\\Субтитры\\фильм.srt";
  V.GoFrm_FLeft = -5;
  V.GoFrm_AutoClose = true;
  V.MaxFileSize = 1500;
  // Leading and trailing blanks are kept.
  V.SaveLastAdd = " _old ";
  V.AutoConv = 2;
  V.Oper_ind = -1;
  V.OP_Edt_GoStr = 0xFFFF;
  // Start 7 in the high half and end -1 in the low half, stored as 0x0007FFFF.
  V.Diap_Values = MakeLongSigned(7, -1);
  V.SpMessWin = 4;
  V.SpMessWinLast = 1;
  V.FontEdit.Style = FontStyleBold | FontStyleItalic;
  V.FontEdit.Size = 12;
  V.FontMessName = "Arial";
  ASSERT_TRUE(SaveOptionValues(Reg, V));
  // Equal dumps prove every field came back, not only the three checked below.
  EXPECT_EQ(Stored(Load()), Stored(V));
  TOptValues L = Load();
  EXPECT_EQ(L.LastOpenFile, V.LastOpenFile);
  EXPECT_EQ(L.OP_Edt_GoStr, 0xFFFF);
  EXPECT_EQ(L.FontEdit.Size, 12);
}

TEST_F(OptionsTest, TypedReadsTakeOnlyTheirOwnTypeAndSize) {
  // Each case plants one value "V" and reads it with a default: 99 for integers, false for
  // booleans, "dflt" for strings, 9 for bytes and words.
  struct TCase {
    const char* What;
    uint32_t Type;
    std::string Data;
    char Kind;
    std::string Want;  // decimal, text or hex of what the read gives
  };
  // "abc" in UTF-16, low byte first, with a two-byte terminator: 8 bytes.
  const std::string Utf16Abc("a\0b\0c\0\0\0", 8);
  // Integer reads need a DWORD of exactly 4 bytes. A byte read takes one byte even under the
  // unknown type 0x55. A word read takes exactly 2 bytes, low byte first, so "\x34\x12" is 0x1234.
  const TCase Cases[] = {
      {"dword", RegTypeDword, Dword(-7), 'I', "-7"},
      {"dword of 3 bytes", RegTypeDword, std::string("\1\0\0", 3), 'I', "99"},
      {"dword of 5 bytes", RegTypeDword, std::string("\1\0\0\0\0", 5), 'I', "99"},
      {"binary of 4 bytes", RegTypeBinary, Dword(1), 'I', "99"},
      {"string for a number", RegTypeSz, std::string("1\0\0\0", 4), 'I', "99"},
      {"boolean non-zero", RegTypeDword, Dword(0x100), 'B', "1"},
      {"boolean zero", RegTypeDword, Dword(0), 'B', "0"},
      {"boolean as binary", RegTypeBinary, std::string(4, '\1'), 'B', "0"},
      {"string", RegTypeSz, Utf16Abc, 'S', "abc"},
      {"expandable string", RegTypeExpandSz, Utf16Abc, 'S', "abc"},
      {"dword for a string", RegTypeDword, Dword(1), 'S', "dflt"},
      {"binary for a string", RegTypeBinary, Utf16Abc, 'S', "dflt"},
      {"byte", RegTypeBinary, "\x07", 'Y', "07"},
      {"byte of another type", 0x55, "\x02", 'Y', "02"},
      {"byte of 2 bytes", RegTypeBinary, std::string("\1\0", 2), 'Y', "09"},
      {"byte of none", RegTypeBinary, "", 'Y', "09"},
      {"byte as dword", RegTypeDword, Dword(1), 'Y', "09"},
      {"byte as string", RegTypeSz, std::string("1\0\0\0", 4), 'Y', "09"},
      {"word", RegTypeBinary, "\x34\x12", 'W', "3412"},
      {"word of 1 byte", RegTypeBinary, "\x34", 'W', "0900"},
      {"word of 3 bytes", RegTypeBinary, "\x34\x12\x01", 'W', "0900"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    // A fresh store per case, so only "V" exists.
    Store = TMemRegistryStore();
    Put("V", C.Type, C.Data);
    auto K = Reg.OpenKeyReadOnly(Key);
    TOptReader R(K.get());
    std::string Got;
    switch (C.Kind) {
      case 'I':
        Got = std::to_string(R.ReadIntValue("V", 99));
        break;
      case 'B':
        Got = R.ReadBoolValue("V", false) ? "1" : "0";
        break;
      case 'S':
        Got = R.ReadStrValue("V", "dflt");
        break;
      case 'Y':
        Got = Hex(std::string(1, static_cast<char>(R.ReadByteValue("V", 9))));
        break;
      case 'W': {
        const uint16_t W = R.ReadWordValue("V", 9);
        // Written low byte first, so the default 9 shows as "0900".
        Got = Hex(std::string{static_cast<char>(W & 0xFF), static_cast<char>(W >> 8)});
        break;
      }
    }
    EXPECT_EQ(Got, C.Want);
  }
  // Without an open key every read gives its default.
  TOptReader None(nullptr);
  EXPECT_EQ(None.ReadIntValue("V", 5), 5);
  EXPECT_TRUE(None.ReadBoolValue("V", true));
  EXPECT_EQ(None.ReadStrValue("V", "x"), "x");
}

TEST_F(OptionsTest, ABinaryValueOfAnotherSizeLeavesTheRecordAlone) {
  TTextFontRec F;
  InitFontRec(F, clWindowSys);
  const auto Before = F.ToBytes();
  // 27 and 29 sit one byte either side of the record's size. The default font strings in Expected
  // are 28 bytes each.
  for (size_t Len : {0u, 1u, 27u, 29u, 64u}) {
    SCOPED_TRACE(Len);
    Store = TMemRegistryStore();
    Put("FontEdit", RegTypeBinary, std::string(Len, '\x7F'));
    auto K = Reg.OpenKeyReadOnly(Key);
    TOptReader R(K.get());
    uint8_t Buf[TTextFontRec::ByteSize];
    std::memcpy(Buf, Before.data(), sizeof Buf);
    // A wrong size returns false and leaves the buffer exactly as it was.
    EXPECT_FALSE(R.ReadBinValue("FontEdit", Buf, sizeof Buf));
    EXPECT_EQ(0, std::memcmp(Buf, Before.data(), sizeof Buf));
    // Loading with such a value gives the full default set.
    EXPECT_EQ(Hex(Stored(Load())), Hex(Stored(TOptValues())));
  }
}

TEST_F(OptionsTest, StringsAreCutAtTheirField) {
  std::string W;
  // 100 UTF-16 'Z' characters, then a terminator.
  for (int i = 0; i < 100; ++i) W += std::string("Z\0", 2);
  W += std::string(2, '\0');
  Put("FontEditName", RegTypeSz, W);
  Put("SaveLastAdd", RegTypeSz, W);
  TOptValues L = Load();
  // Each string field has its own limit: the font name keeps 31 characters, the suffix all 100.
  EXPECT_EQ(L.FontEditName, std::string(31, 'Z'));
  EXPECT_EQ(L.SaveLastAdd, std::string(100, 'Z'));
}

// Every value stored with every wrong type and with a size off by one or
// none at all: each of them alone loads as the default.
TEST_F(OptionsTest, WrongTypesAndSizesOfEveryValueGiveTheDefault) {
  // Stored form of the defaults, the only acceptable result of each bad load below.
  const std::string Def = Stored(TOptValues());
  for (const TOptDef& D : OptionTable()) {
    std::vector<std::pair<uint32_t, std::string>> Bad;
    switch (D.Kind) {
      case okString:
        Bad = {{RegTypeDword, Dword(1)}, {RegTypeBinary, std::string("a\0\0\0", 4)}, {RegTypeMultiSz, ""}};
        break;
      case okInteger:
      case okBoolean:
        Bad = {{RegTypeSz, std::string("1\0\0\0", 4)},
               {RegTypeBinary, Dword(77)},
               {RegTypeDword, ""},
               {RegTypeDword, std::string(3, '\1')},
               {RegTypeDword, std::string(5, '\1')}};
        break;
      case okByte:
      case okWord:
      case okLook: {
        // One byte fewer and one more than the kind's exact size.
        const size_t Size = D.Kind == okByte ? 1 : D.Kind == okWord ? 2 : TTextFontRec::ByteSize;
        Bad = {{RegTypeSz, std::string("1\0\0\0", 4)},
               {RegTypeExpandSz, std::string("1\0\0\0", 4)},
               {RegTypeDword, Dword(1)},
               {RegTypeBinary, ""},
               {RegTypeBinary, std::string(Size - 1, '\1')},
               {RegTypeBinary, std::string(Size + 1, '\1')}};
        break;
      }
    }
    for (const auto& B : Bad) {
      SCOPED_TRACE(std::string(D.Name) + " type " + std::to_string(B.first) + " size " +
                   std::to_string(B.second.size()));
      // Each bad value is planted alone, so any field differing from the defaults points at that
      // value.
      Store = TMemRegistryStore();
      Put(D.Name, B.first, B.second);
      EXPECT_EQ(Stored(Load()), Def);
    }
  }
}

// Values outside what the editor writes are replaced on load. MaxFileSize outside 1..8000 becomes
// 512, Oper_ind below -1 becomes -1, and FormState outside 0..2 becomes 0.
TEST_F(OptionsTest, ValuesTheEditorNeverWritesTakeTheirDefaults) {
  struct TCase {
    const char* Name;
    int32_t Stored;
    // Pointer to the loaded field that the case checks.
    int32_t TOptValues::*Field;
    int32_t Want;
  };
  const TCase Cases[] = {
      {"MaxFileSize", 0, &TOptValues::MaxFileSize, 512},
      {"MaxFileSize", 8001, &TOptValues::MaxFileSize, 512},
      {"MaxFileSize", -3, &TOptValues::MaxFileSize, 512},
      {"MaxFileSize", 1, &TOptValues::MaxFileSize, 1},
      {"MaxFileSize", 8000, &TOptValues::MaxFileSize, 8000},
      {"Oper_ind", -2, &TOptValues::Oper_ind, -1},
      {"Oper_ind", -1, &TOptValues::Oper_ind, -1},
      {"Oper_ind", 6, &TOptValues::Oper_ind, 6},
      {"FormState", 3, &TOptValues::FormState, 0},
      {"FormState", -1, &TOptValues::FormState, 0},
      {"FormState", 1, &TOptValues::FormState, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Name) + " " + std::to_string(C.Stored));
    Store = TMemRegistryStore();
    // SaveWindow is on so that FormState is read at all.
    Put("SaveWindow", RegTypeDword, Dword(1));
    Put(C.Name, RegTypeDword, Dword(C.Stored));
    EXPECT_EQ(Load().*C.Field, C.Want);
  }
  const std::pair<const char*, uint8_t TOptValues::*> Modes[] = {
      {"SpMessWin", &TOptValues::SpMessWin}, {"SpMessWinLast", &TOptValues::SpMessWinLast}};
  for (const auto& M : Modes) {
    SCOPED_TRACE(M.first);
    Store = TMemRegistryStore();
    // 5 is out of range for both modes and loads as 3, while 2 is kept.
    Put(M.first, RegTypeBinary, "\x05");
    EXPECT_EQ(Load().*M.second, 3);
    Put(M.first, RegTypeBinary, "\x02");
    EXPECT_EQ(Load().*M.second, 2);
  }
  Put("SpMessWin", RegTypeBinary, "\x04");
  // 4 is allowed for SpMessWin, but SpMessWinLast loads it as 3.
  Put("SpMessWinLast", RegTypeBinary, "\x04");  // the last place is never "off"
  TOptValues L = Load();
  EXPECT_EQ(L.SpMessWin, 4);
  EXPECT_EQ(L.SpMessWinLast, 3);
}

TEST_F(OptionsTest, AKeyThatCannotBeOpenedGivesTheDefaults) {
  Put("MaxFileSize", RegTypeDword, Dword(100));
  // Every key open fails, so nothing stored can be read.
  Store.FailIf = [](TMemRegOp Op, uint32_t, const std::string&, const std::string&) { return Op == mroOpen; };
  TOptValues V;
  V.MaxFileSize = 7;
  // A failed open returns false and still resets every field. MaxFileSize 7 is overwritten, and
  // the stored 100 is never read.
  EXPECT_FALSE(LoadOptionValues(Reg, V));
  EXPECT_EQ(Stored(V), Stored(TOptValues()));
}

TEST_F(OptionsTest, SavingStopsAtTheFirstValueThatCannotBeWritten) {
  // Only writing MaxFileSize fails.
  Store.FailIf = [](TMemRegOp Op, uint32_t, const std::string&, const std::string& Name) {
    return Op == mroWrite && Name == "MaxFileSize";
  };
  EXPECT_FALSE(SaveOptionValues(Reg, TOptValues()));
  TRegValue V;
  // Values before it in table order are written, but it and every later one, such as Show_Panel,
  // are not.
  EXPECT_TRUE(Store.Get(HKCU, Key, "Ext_doColor", V));
  EXPECT_FALSE(Store.Get(HKCU, Key, "MaxFileSize", V));
  EXPECT_FALSE(Store.Get(HKCU, Key, "Show_Panel", V));
  // A key that cannot be made: nothing at all.
  Store = TMemRegistryStore();
  Store.FailIf = [](TMemRegOp Op, uint32_t, const std::string&, const std::string&) {
    return Op == mroCreate;
  };
  EXPECT_FALSE(SaveOptionValues(Reg, TOptValues()));
  // A failed key creation leaves no key behind.
  EXPECT_FALSE(Store.Exists(HKCU, Key));
}

TEST(OptionsGeometry, BoundsAreKeptOnTheScreen) {
  struct TCase {
    const char* What;
    // The arguments go screen width, screen height, then stored height before width, then left and
    // top.
    int32_t SW, SH, H, W, L, T;
    TWindowBounds Want;  // Left, Top, Width, Height
  };
  const int32_t N = NoStoredBound;
  const TCase Cases[] = {
      {"nothing stored", 1024, 768, N, N, N, N, {85, 153, 853, 462}},
      {"height of the screen", 1024, 768, 768, 800, 100, 100, {100, 100, 800, 462}},
      {"height on a 1080 screen", 1920, 1080, 1080, 800, 10, 10, {10, 10, 800, 649}},
      {"width of the screen", 1024, 768, 500, 1024, 10, 10, {10, 10, 853, 500}},
      {"height of nothing", 1024, 768, 0, 800, 10, 10, {10, 10, 800, 462}},
      {"left -100 keeps 700 on screen", 1024, 768, 500, 800, -100, 10, {-100, 10, 800, 500}},
      {"left -700 leaves 100", 1024, 768, 500, 800, -700, 10, {112, 10, 800, 500}},
      {"left beyond the screen", 1024, 768, 500, 800, 854, 10, {112, 10, 800, 500}},
      {"left at its limit", 1024, 768, 500, 800, 853, 10, {853, 10, 800, 500}},
      {"top -1", 1024, 768, 500, 800, 10, -1, {10, 134, 800, 500}},
      {"top beyond the screen", 1024, 768, 500, 800, 10, 582, {10, 134, 800, 500}},
      {"top at its limit", 1024, 768, 500, 800, 10, 581, {10, 581, 800, 500}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const TWindowBounds B = FitWindowBounds(C.SW, C.SH, C.H, C.W, C.L, C.T);
    EXPECT_EQ(B.Left, C.Want.Left);
    EXPECT_EQ(B.Top, C.Want.Top);
    EXPECT_EQ(B.Width, C.Want.Width);
    EXPECT_EQ(B.Height, C.Want.Height);
  }
}

TEST(OptionsGeometry, MessagePaneHeight) {
  const std::pair<int32_t, int32_t> Cases[] = {{0, 64},    {-5, 64},   {100, 100},
                                               {219, 219}, {220, 219}, {5000, 219}};
  // For a 768 screen, zero or less gives 64, and anything above 219 is capped at 219.
  for (const auto& C : Cases) EXPECT_EQ(FitMessPaneHeight(768, C.first), C.second) << C.first;
}

TEST(OptionsBlockRange, PackAndUnpack) {
  struct TCase {
    int16_t Start, End;
    uint32_t Packed;
  };
  // MakeLongSigned puts Start in the high 16 bits and End in the low 16, so (3, -1) packs to
  // 0x0003FFFF.
  const TCase Cases[] = {{0, 0, 0},
                         {1, 2, 0x00010002u},
                         {3, -1, 0x0003FFFFu},
                         {0, -1, 0x0000FFFFu},
                         {0x7FFF, 0x7FFF, 0x7FFF7FFFu}};
  for (const TCase& C : Cases) {
    const int32_t V = MakeLongSigned(C.Start, C.End);
    EXPECT_EQ(static_cast<uint32_t>(V), C.Packed);
    int32_t S = 0, E = 0;
    SplitBlockRange(V, S, E);
    EXPECT_EQ(S, C.Start);
    EXPECT_EQ(E, C.End);
  }
  // The start half is read unsigned.
  int32_t S = 0, E = 0;
  // The high half 0xFFFE comes back as 65534, not -2, while the low half is read signed.
  SplitBlockRange(static_cast<int32_t>(0xFFFE0005u), S, E);
  EXPECT_EQ(S, 0xFFFE);
  EXPECT_EQ(E, 5);

  // The fields' numbers as stored: what a half cannot hold becomes the
  // nearest number it can, and comes back as that.
  struct TFieldCase {
    int32_t Start, End;
    uint32_t Packed;
    int32_t BackStart, BackEnd;
  };
  // MakeBlockRange limits Start to 0..65535 and End to -32768..32767 before packing. Start 35000
  // fits as 0x88B8, while End 36000 becomes 32767 and Start -70000 becomes 0.
  const TFieldCase Fields[] = {
      {0, 0, 0, 0, 0},
      {1, 32000, 0x00017D00u, 1, 32000},
      {35000, 32767, 0x88B87FFFu, 35000, 32767},
      {35000, 36000, 0x88B87FFFu, 35000, 32767},
      {65535, 32768, 0xFFFF7FFFu, 65535, 32767},
      {65536, 2147483647, 0xFFFF7FFFu, 65535, 32767},
      {2147483647, 40000, 0xFFFF7FFFu, 65535, 32767},
      {-1, -1, 0x0000FFFFu, 0, -1},
      {-70000, -40000, 0x00008000u, 0, -32768},
  };
  for (const TFieldCase& C : Fields) {
    const int32_t V = MakeBlockRange(C.Start, C.End);
    EXPECT_EQ(static_cast<uint32_t>(V), C.Packed) << C.Start << " " << C.End;
    SplitBlockRange(V, S, E);
    EXPECT_EQ(S, C.BackStart) << C.Start;
    EXPECT_EQ(E, C.BackEnd) << C.End;
  }
}
