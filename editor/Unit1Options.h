// The editor's settings in the registry: every value with its name, kind
// and default as one table, the typed reads and writes, and the clamps that
// keep a restored window and message pane on the screen. The windows copy
// the values into and out of their controls through the binding table of
// win/Unit1OptionsWin.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "DatTypes.h"
#include "MyRegistry.h"

enum TOptKind : uint8_t { okString, okInteger, okBoolean, okByte, okWord, okLook };

// A window coordinate of the go-to window that holds no stored position.
const int32_t NoGoFormPos = -1000;
// A window bound that was not stored (the screen decides it).
const int32_t NoStoredBound = INT32_MIN;

// Colours the default looks use.
const uint32_t clWindowSys = 0xFF000005u;
const uint32_t clMenuBarSys = 0xFF00001Eu;
const uint32_t MessPaneBkColor = 0x00FFEFBDu;
const uint32_t clNavyColor = 0x00800000u;

// Every stored value; the member initialisers are the defaults a missing or
// unusable value takes.
struct TOptValues {
  std::string LastOpenFile, LastSaveFile, LastInsertFile;
  int32_t LastOpenFilterType = 1, LastSaveFilterType = 1;
  std::string Repl_MemWhat, Repl_MemWith, Repl_What, Repl_With;
  // Go-to window.
  int32_t GoFrm_FLeft = NoGoFormPos, GoFrm_FTop = NoGoFormPos;
  bool GoFrm_AutoClose = false, GoFrm_CanText = false, GoFrm_ErrMess = true, GoFrm_Win = false;
  int32_t GoFrm_Pos = 0, GoFrm_BlcStr = 0;
  bool GoFrm_NearT = false, GoFrm_UseSec = false;
  int32_t GoFrm_Time = 0;  // ms of the day
  // Program options window.
  bool SaveWindow = false, ShowHints = true, Ext_doAsk = true, Ext_doColor = false;
  int32_t MaxFileSize = 512;
  bool Show_Panel = true, SaveLast = false;
  std::string SaveLastAdd = "_before";
  uint8_t AutoConv = 0;
  bool Diap_Rem = false, Diap_Clr = false;
  int32_t Diap_Values = 0;
  // Operations panel.
  int32_t Oper_ind = 0;
  bool OP_FErr_Dlit = true;
  int32_t OP_FErr_DlitVal = 500;
  bool OP_FErr_DlitBig = false;
  int32_t OP_FErr_DlitBigV = 20;
  bool OP_FErr_CrosT = true, OP_FErr_StrNum = false;
  int32_t OP_FErr_StrNumVal = 2;
  bool OP_FErr_Symb = false;
  std::string OP_FErr_Symb_S = "[,],{,},<i>,/,\\";
  bool OP_FErr_Struct = true, OP_FErr_EBlc = false, OP_FErr_CrosB = false;
  std::string Op_Edt_Sfnd, Op_Edt_Srep;
  bool Op_Edt_GoVisbl = true;
  uint16_t OP_Edt_GoStr = 1, OP_Edt_GoBlc = 0;
  int32_t OP_Edt_Time = 0;
  bool OP_Edt_UseSec = false, OP_Edt_NearT = false, OP_Edt_ErrMess = true;
  bool Op_Norm_Renum = true, Op_Norm_RSpace = true, Op_Norm_Strs = false;
  bool Op_WideT_ms = true, Op_WideT_frombeg = true, Op_WideT_MoveEnds = true, Op_WideT_DoDlit = false;
  // Message pane and the main window.
  uint8_t SpMessWin = 3, SpMessWinLast = 3;
  bool Panel_Vsbl = true;
  int32_t FormHeight = NoStoredBound, FormWidth = NoStoredBound, FormLeft = NoStoredBound,
          FormTop = NoStoredBound;
  int32_t FormState = 0;
  int32_t FormMsPanSize = 0;
  // Looks.
  TTextFontRec FontEdit, FontNoEdit;
  std::string FontEditName = "Lucida Console";
  TTextFontRec FontMess;
  std::string FontMessName = "MS Sans Serif";

  TOptValues();
};

typedef std::variant<std::string TOptValues::*, int32_t TOptValues::*, bool TOptValues::*,
                     uint8_t TOptValues::*, uint16_t TOptValues::*, TTextFontRec TOptValues::*>
    TOptField;

struct TOptDef {
  const char* Name;
  TOptKind Kind;
  TOptField Field;
  bool WindowBounds;  // written and read only while "SaveWindow" is on
  int32_t MaxLen;     // strings: the longest text the field takes
};

// A run of rows of a constant table, which lives in read-only memory.
template <class T>
class TTableRows {
 public:
  constexpr TTableRows(const T* First, size_t Count) : FFirst(First), FCount(Count) {}
  template <size_t N>
  constexpr TTableRows(const T (&Rows)[N]) : FFirst(Rows), FCount(N) {}
  constexpr const T* begin() const { return FFirst; }
  constexpr const T* end() const { return FFirst + FCount; }
  constexpr size_t size() const { return FCount; }
  constexpr const T& operator[](size_t i) const { return FFirst[i]; }

 private:
  const T* FFirst;
  size_t FCount;
};

// The values in the order they are written and read.
TTableRows<TOptDef> OptionTable();

// Typed reads of one open key (none: every read gives its default). A value
// of another type or size than its kind is not used.
class TOptReader {
 public:
  explicit TOptReader(TRegKey* Key) : FKey(Key) {}
  int32_t ReadIntValue(const std::string& Name, int32_t Default);
  bool ReadBoolValue(const std::string& Name, bool Default);
  // Cut at MaxLen characters.
  std::string ReadStrValue(const std::string& Name, const std::string& Default, int32_t MaxLen = 32767);
  uint8_t ReadByteValue(const std::string& Name, uint8_t Default);
  uint16_t ReadWordValue(const std::string& Name, uint16_t Default);
  // True only when exactly Size bytes were stored; Buffer is untouched otherwise.
  bool ReadBinValue(const std::string& Name, void* Buffer, size_t Size);

 private:
  bool ReadBinary(const std::string& Name, std::string& Data);
  TRegKey* FKey;
};

class TOptWriter {
 public:
  explicit TOptWriter(TRegKey* Key) : FKey(Key) {}
  bool WriteIntValue(const std::string& Name, int32_t V);
  bool WriteBoolValue(const std::string& Name, bool V);
  bool WriteStrValue(const std::string& Name, const std::string& V);
  bool WriteByteValue(const std::string& Name, uint8_t V);
  bool WriteWordValue(const std::string& Name, uint16_t V);
  bool WriteBinValue(const std::string& Name, const void* P, size_t Size);

 private:
  TRegKey* FKey;
};

// Reads every value of the settings key of Reg (HKEY_CURRENT_USER) into V,
// which starts from the defaults; a missing key leaves all of them. Values
// out of their range take the default too. The window bounds are read only
// when the loaded "SaveWindow" is on (else they stay NoStoredBound).
// False when the key exists but cannot be opened.
bool LoadOptionValues(TRegistry& Reg, TOptValues& V);
// Writes every value in table order, creating the key; stops at the first
// value that cannot be written. The bounds only when "SaveWindow" is on.
bool SaveOptionValues(TRegistry& Reg, const TOptValues& V);

// Restored main window bounds on a SW x SH screen: missing or unusable
// values take the centred defaults.
struct TWindowBounds {
  int32_t Left, Top, Width, Height;
};
TWindowBounds FitWindowBounds(int32_t SW, int32_t SH, int32_t Height, int32_t Width, int32_t Left,
                              int32_t Top);
// The message pane's height from its stored value.
int32_t FitMessPaneHeight(int32_t SH, int32_t Stored);
// The block range value: start block in the high half, end block signed in the low one.
void SplitBlockRange(int32_t V, int32_t& StartBlock, int32_t& EndBlock);
// The value SplitBlockRange reads back: a block number its half cannot hold
// (the start half is read unsigned) is stored as the nearest one it can.
int32_t MakeBlockRange(int32_t StartBlock, int32_t EndBlock);
