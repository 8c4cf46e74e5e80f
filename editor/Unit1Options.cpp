/*
 * Stores the editor's settings in the registry, driven by one constant table whose rows tie a
 * value name, a kind, an optional length cap and a pointer to a TOptValues member.
 * LoadOptionValues starts from the defaults and visits each row with TReadRow, which picks the
 * typed TOptReader call from the member pointer's type and passes the current value as the
 * default; KeepInRange then clamps values. SaveOptionValues visits the same rows with TWriteRow in
 * the same order. The geometry helpers fit restored window and pane sizes to the screen and pack
 * or unpack the two block numbers of one stored value.
 */
#include "Unit1Options.h"

#include <algorithm>
#include <cstring>

#include "Sp_Procs.h"

// The three font records take their default colours first; the message font's text colour is then
// set apart from its background colour.
TOptValues::TOptValues() {
  InitFontRec(FontEdit, clWindowSys);
  InitFontRec(FontNoEdit, clMenuBarSys);
  InitFontRec(FontMess, MessPaneBkColor);
  FontMess.Color = clNavyColor;
}

namespace {
// The longest face name LOGFONT holds, and a text field of the windows.
const int32_t FaceLen = 31;
const int32_t TextLen = 4096;
// The MaxLen given to the path rows; ReadStrValue cuts a longer stored path to it.
const int32_t PathLen = 32767;

// #Name turns the member name into the registry value name, so renaming a member renames its
// stored value and loses what was saved before. OPTW marks the window-bound rows, the only ones
// with WindowBounds true; MaxLen is 0 for every row that is not a string.
#define OPT(Name, Kind) \
  { #Name, Kind, &TOptValues::Name, false, 0 }
#define OPTS(Name, Len) \
  { #Name, okString, &TOptValues::Name, false, Len }
#define OPTW(Name) \
  { #Name, okInteger, &TOptValues::Name, true, 0 }

// Constant rows: a stray store into them faults at its writer.
constexpr TOptDef Table[] = {
    OPTS(LastOpenFile, PathLen),
    OPTS(LastSaveFile, PathLen),
    OPTS(LastInsertFile, PathLen),
    OPT(LastOpenFilterType, okInteger),
    OPT(LastSaveFilterType, okInteger),
    OPTS(Repl_MemWhat, TextLen),
    OPTS(Repl_MemWith, TextLen),
    OPTS(Repl_What, TextLen),
    OPTS(Repl_With, TextLen),
    OPT(GoFrm_FLeft, okInteger),
    OPT(GoFrm_FTop, okInteger),
    OPT(GoFrm_AutoClose, okBoolean),
    OPT(GoFrm_CanText, okBoolean),
    OPT(GoFrm_ErrMess, okBoolean),
    OPT(GoFrm_Win, okBoolean),
    OPT(GoFrm_Pos, okInteger),
    OPT(GoFrm_BlcStr, okInteger),
    OPT(GoFrm_NearT, okBoolean),
    OPT(GoFrm_UseSec, okBoolean),
    OPT(GoFrm_Time, okInteger),
    OPT(SaveWindow, okBoolean),
    OPT(ShowHints, okBoolean),
    OPT(Ext_doAsk, okBoolean),
    OPT(Ext_doColor, okBoolean),
    OPT(MaxFileSize, okInteger),
    OPT(Show_Panel, okBoolean),
    OPT(SaveLast, okBoolean),
    OPTS(SaveLastAdd, TextLen),
    OPT(AutoConv, okByte),
    OPT(Diap_Rem, okBoolean),
    OPT(Diap_Clr, okBoolean),
    OPT(Diap_Values, okInteger),
    OPT(Oper_ind, okInteger),
    OPT(OP_FErr_Dlit, okBoolean),
    OPT(OP_FErr_DlitVal, okInteger),
    OPT(OP_FErr_DlitBig, okBoolean),
    OPT(OP_FErr_DlitBigV, okInteger),
    OPT(OP_FErr_CrosT, okBoolean),
    OPT(OP_FErr_StrNum, okBoolean),
    OPT(OP_FErr_StrNumVal, okInteger),
    OPT(OP_FErr_Symb, okBoolean),
    OPTS(OP_FErr_Symb_S, TextLen),
    OPT(OP_FErr_Struct, okBoolean),
    OPT(OP_FErr_EBlc, okBoolean),
    OPT(OP_FErr_CrosB, okBoolean),
    OPTS(Op_Edt_Sfnd, TextLen),
    OPTS(Op_Edt_Srep, TextLen),
    OPT(Op_Edt_GoVisbl, okBoolean),
    OPT(OP_Edt_GoStr, okWord),
    OPT(OP_Edt_GoBlc, okWord),
    OPT(OP_Edt_Time, okInteger),
    OPT(OP_Edt_UseSec, okBoolean),
    OPT(OP_Edt_NearT, okBoolean),
    OPT(OP_Edt_ErrMess, okBoolean),
    OPT(Op_Norm_Renum, okBoolean),
    OPT(Op_Norm_RSpace, okBoolean),
    OPT(Op_Norm_Strs, okBoolean),
    OPT(Op_WideT_ms, okBoolean),
    OPT(Op_WideT_frombeg, okBoolean),
    OPT(Op_WideT_MoveEnds, okBoolean),
    OPT(Op_WideT_DoDlit, okBoolean),
    OPT(SpMessWin, okByte),
    OPT(SpMessWinLast, okByte),
    OPT(Panel_Vsbl, okBoolean),
    OPTW(FormHeight),
    OPTW(FormWidth),
    OPTW(FormLeft),
    OPTW(FormTop),
    OPTW(FormState),
    OPT(FormMsPanSize, okInteger),
    OPT(FontEdit, okLook),
    OPT(FontNoEdit, okLook),
    OPTS(FontEditName, FaceLen),
    OPT(FontMess, okLook),
    OPTS(FontMessName, FaceLen),
};

#undef OPT
#undef OPTS
#undef OPTW

// ReadBinary uses this to turn away text values, so a string stored under a byte, word or font
// name leaves the default.
bool IsStringType(uint32_t T) { return T == RegTypeSz || T == RegTypeExpandSz; }
}  // namespace

// The array converts through the TTableRows constructor that takes the row count from the array
// type.
TTableRows<TOptDef> OptionTable() { return Table; }

// ---- reads ------------------------------------------------------------------

int32_t TOptReader::ReadIntValue(const std::string& Name, int32_t Default) {
  TRegValue V;
  if (!FKey || !FKey->ReadValue(Name, V) || V.Type != RegTypeDword || V.Data.size() != 4) return Default;
  uint32_t U = 0;
  // DWORD data is little-endian: the bytes 2C 01 00 00 give 0x0000012C, that is 300.
  for (int i = 3; i >= 0; --i) U = (U << 8) | static_cast<uint8_t>(V.Data[i]);
  return static_cast<int32_t>(U);
}

bool TOptReader::ReadBoolValue(const std::string& Name, bool Default) {
  TRegValue V;
  if (!FKey || !FKey->ReadValue(Name, V) || V.Type != RegTypeDword || V.Data.size() != 4) return Default;
  // Any nonzero byte counts as true, not just the 1 that WriteBoolValue stores.
  return V.Data != std::string(4, '\0');
}

std::string TOptReader::ReadStrValue(const std::string& Name, const std::string& Default, int32_t MaxLen) {
  std::string S;
  if (!FKey || !FKey->ReadString(Name, S)) return Default;
  // A negative MaxLen leaves the text uncut.
  if (MaxLen >= 0 && S.size() > static_cast<size_t>(MaxLen)) S.resize(static_cast<size_t>(MaxLen));
  return S;
}

// Binary data: any type that is neither a string nor a DWORD.
bool TOptReader::ReadBinary(const std::string& Name, std::string& Data) {
  TRegValue V;
  if (!FKey || !FKey->ReadValue(Name, V) || IsStringType(V.Type) || V.Type == RegTypeDword) return false;
  // The swap hands over the read bytes without copying them.
  Data.swap(V.Data);
  return true;
}

uint8_t TOptReader::ReadByteValue(const std::string& Name, uint8_t Default) {
  std::string D;
  return ReadBinary(Name, D) && D.size() == 1 ? static_cast<uint8_t>(D[0]) : Default;
}

uint16_t TOptReader::ReadWordValue(const std::string& Name, uint16_t Default) {
  std::string D;
  if (!ReadBinary(Name, D) || D.size() != 2) return Default;
  // Low byte first: the stored bytes 01 02 read back as 0x0201, 513.
  return static_cast<uint16_t>(static_cast<uint8_t>(D[0]) | (static_cast<uint8_t>(D[1]) << 8));
}

bool TOptReader::ReadBinValue(const std::string& Name, void* Buffer, size_t Size) {
  // The data lands in a buffer of its own: a value of another size never
  // touches the caller's record.
  std::string D;
  if (!ReadBinary(Name, D) || D.size() != Size) return false;
  if (Size) std::memcpy(Buffer, D.data(), Size);
  return true;
}

// ---- writes -----------------------------------------------------------------

bool TOptWriter::WriteIntValue(const std::string& Name, int32_t V) {
  const uint32_t U = static_cast<uint32_t>(V);
  TRegValue R;
  R.Type = RegTypeDword;
  // Low byte first, matching ReadIntValue: -1 goes out as FF FF FF FF and reads back as -1.
  for (int i = 0; i < 4; ++i) R.Data += static_cast<char>((U >> (8 * i)) & 0xFF);
  return FKey && FKey->WriteValue(Name, R);
}

bool TOptWriter::WriteBoolValue(const std::string& Name, bool V) { return WriteIntValue(Name, V ? 1 : 0); }

bool TOptWriter::WriteStrValue(const std::string& Name, const std::string& V) {
  return FKey && FKey->WriteString(Name, V);
}

bool TOptWriter::WriteBinValue(const std::string& Name, const void* P, size_t Size) {
  TRegValue R;
  R.Type = RegTypeBinary;
  R.Data.assign(static_cast<const char*>(P), Size);
  return FKey && FKey->WriteValue(Name, R);
}

bool TOptWriter::WriteByteValue(const std::string& Name, uint8_t V) { return WriteBinValue(Name, &V, 1); }

bool TOptWriter::WriteWordValue(const std::string& Name, uint16_t V) {
  const uint8_t B[2] = {static_cast<uint8_t>(V & 0xFF), static_cast<uint8_t>(V >> 8)};
  return WriteBinValue(Name, B, 2);
}

// ---- the whole table --------------------------------------------------------

namespace {
struct TReadRow {
  TOptReader& R;
  const TOptDef& D;
  TOptValues& V;
  // Each overload matches one alternative of TOptField, so std::visit calls the read that fits the
  // member's type; the member's current value is the default.
  void operator()(std::string TOptValues::*F) const { V.*F = R.ReadStrValue(D.Name, V.*F, D.MaxLen); }
  void operator()(int32_t TOptValues::*F) const { V.*F = R.ReadIntValue(D.Name, V.*F); }
  void operator()(bool TOptValues::*F) const { V.*F = R.ReadBoolValue(D.Name, V.*F); }
  void operator()(uint8_t TOptValues::*F) const { V.*F = R.ReadByteValue(D.Name, V.*F); }
  void operator()(uint16_t TOptValues::*F) const { V.*F = R.ReadWordValue(D.Name, V.*F); }
  void operator()(TTextFontRec TOptValues::*F) const {
    uint8_t B[TTextFontRec::ByteSize];
    // The font changes only when exactly ByteSize bytes were stored; otherwise the default look
    // stays.
    if (R.ReadBinValue(D.Name, B, sizeof B)) (V.*F).FromBytes(B, sizeof B);
  }
};

struct TWriteRow {
  TOptWriter& W;
  const TOptDef& D;
  const TOptValues& V;
  // Each write reports its result, so SaveOptionValues can stop at the first failure.
  bool operator()(std::string TOptValues::*F) const { return W.WriteStrValue(D.Name, V.*F); }
  bool operator()(int32_t TOptValues::*F) const { return W.WriteIntValue(D.Name, V.*F); }
  bool operator()(bool TOptValues::*F) const { return W.WriteBoolValue(D.Name, V.*F); }
  bool operator()(uint8_t TOptValues::*F) const { return W.WriteByteValue(D.Name, V.*F); }
  bool operator()(uint16_t TOptValues::*F) const { return W.WriteWordValue(D.Name, V.*F); }
  bool operator()(TTextFontRec TOptValues::*F) const {
    const auto B = (V.*F).ToBytes();
    return W.WriteBinValue(D.Name, B.data(), B.size());
  }
};

// Values the editor never writes take their defaults.
void KeepInRange(TOptValues& V) {
  // A default-built TOptValues supplies the value that each out-of-range setting falls back to.
  const TOptValues Def;
  if (V.MaxFileSize < 1 || V.MaxFileSize > 8000) V.MaxFileSize = Def.MaxFileSize;
  if (V.SpMessWin > 4) V.SpMessWin = Def.SpMessWin;
  if (V.SpMessWinLast > 3) V.SpMessWinLast = Def.SpMessWinLast;
  if (V.FormState < 0 || V.FormState > 2) V.FormState = Def.FormState;
  // An index below -1 becomes -1 rather than the default 0.
  if (V.Oper_ind < -1) V.Oper_ind = -1;
  if (!V.SaveWindow) {
    // With SaveWindow off the bounds go back to NoStoredBound, so FitWindowBounds picks the
    // centred defaults.
    V.FormHeight = V.FormWidth = V.FormLeft = V.FormTop = NoStoredBound;
    V.FormState = Def.FormState;
  }
}
}  // namespace

bool LoadOptionValues(TRegistry& Reg, TOptValues& V) {
  // V is reset first, so rows that are skipped or hold no value keep their defaults.
  V = TOptValues();
  std::unique_ptr<TRegKey> Key;
  if (Reg.KeyExists(ProgRegKey)) {
    Key = Reg.OpenKeyReadOnly(ProgRegKey);
    // A missing key leaves Key null and every read gives its default; only a key that exists but
    // will not open fails.
    if (!Key) return false;
  }
  TOptReader R(Key.get());
  for (const TOptDef& D : Table) {
    // The SaveWindow row comes before the bound rows in the table, so this test sees the value
    // just loaded.
    if (D.WindowBounds && !V.SaveWindow) continue;
    std::visit(TReadRow{R, D, V}, D.Field);
  }
  KeepInRange(V);
  return true;
}

bool SaveOptionValues(TRegistry& Reg, const TOptValues& V) {
  // The second argument creates the key when it is missing.
  std::unique_ptr<TRegKey> Key = Reg.OpenKey(ProgRegKey, true);
  if (!Key) return false;
  TOptWriter W(Key.get());
  for (const TOptDef& D : Table) {
    if (D.WindowBounds && !V.SaveWindow) continue;
    // Values written before a failure stay in the registry.
    if (!std::visit(TWriteRow{W, D, V}, D.Field)) return false;
  }
  return true;
}

// ---- geometry -----------------------------------------------------------------

TWindowBounds FitWindowBounds(int32_t SW, int32_t SH, int32_t Height, int32_t Width, int32_t Left,
                              int32_t Top) {
  TWindowBounds B;
  // A height or width of nothing is as unusable as one beyond the screen.
  B.Height =
      Height == NoStoredBound || Height >= SH || Height <= 0 ? static_cast<int32_t>(SH / 1.662) : Height;
  B.Width = Width == NoStoredBound || Width >= SW || Width <= 0 ? static_cast<int32_t>(SW / 1.2) : Width;
  const int32_t MaxLeft = static_cast<int32_t>(SW / 1.2);
  int32_t C = (SW - B.Width) / 2;
  if (C < 0 || C > MaxLeft) C = SW / 8;
  // The centred left there is (1920 - 1600) / 2 = 160. A negative left is kept while at least 150
  // pixels of the window stay on screen; a left beyond 1600 is not.
  B.Left = Left == NoStoredBound || (Left < 0 && B.Width + Left < 150) || Left > MaxLeft ? C : Left;
  C = (SH - B.Height) / 2;
  if (C < 0 || C > SH / 2) C = SH / 5;
  // The centred top is (1080 - 649) / 2 = 215; a top above 0 or below 1080 / 1.32 = 818 is moved
  // there.
  B.Top = Top == NoStoredBound || Top < 0 || Top > static_cast<int32_t>(SH / 1.32) ? C : Top;
  return B;
}

int32_t FitMessPaneHeight(int32_t SH, int32_t Stored) {
  const int32_t Max = static_cast<int32_t>(SH / 3.5);
  // On a 1080 screen an unset or nonpositive height gives 90, and a stored one is capped at 308.
  if (Stored <= 0) return SH / 12;
  return Stored > Max ? Max : Stored;
}

void SplitBlockRange(int32_t V, int32_t& StartBlock, int32_t& EndBlock) {
  const uint32_t U = static_cast<uint32_t>(V);
  StartBlock = static_cast<int32_t>(U >> 16);
  // The high half is read unsigned and the low half signed: 0x0005FFFF gives start 5 and end -1.
  EndBlock = static_cast<int16_t>(U & 0xFFFF);
}

int32_t MakeBlockRange(int32_t StartBlock, int32_t EndBlock) {
  const uint16_t Start = static_cast<uint16_t>(std::clamp<int32_t>(StartBlock, 0, UINT16_MAX));
  const int16_t End = static_cast<int16_t>(std::clamp<int32_t>(EndBlock, INT16_MIN, INT16_MAX));
  // The start is clamped to 0 .. 65535 first, so 70000 is stored as 65535. Casting it to int16
  // keeps its 16 bits, which SplitBlockRange reads back unsigned.
  return MakeLongSigned(static_cast<int16_t>(Start), End);
}
