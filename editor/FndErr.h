// Error scanner of the operations panel's "Поиск ошибок".
#pragma once
#include "BlockRules.h"  // IsSrtTimeLine, the shape test the scanner shares
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>
#include "DatTypes.h"
#include "MessKinds.h"

// 64-bit hash of a line's text with letter case ignored (as SameTextBuf
// compares); 0 only for the empty text.
uint64_t LineKey(const char* P, size_t Len);

// Criteria as the error-search box holds them.
struct TFindErrCriteria {
  bool CheckMinDur = true;
  int32_t MinDur = 500;  // milliseconds
  bool CheckMaxDur = false;
  int32_t MaxDurSec = 20;  // seconds
  bool CheckOverlap = true;
  bool CheckMaxLines = false;
  int32_t MaxLines = 2;
  bool CheckForbidden = false;
  std::string Forbidden = "[,],{,},/,\\";
  bool CheckStruct = true;
  bool CheckEmpty = false;
  bool CheckNumbering = false;
};

// What the scanner needs from the main window.
class TFindErrOutput {
 public:
  virtual ~TFindErrOutput() {}
  virtual void CaretToLine(int32_t Line) = 0;  // caret at the line's first character
  virtual void SetTopLine(int32_t Line) = 0;   // first visible line
  virtual void RefreshStatus() = 0;
  virtual void ShowMessage(const std::string& Text, TMessKind Kind) = 0;
  virtual void ShowFailureBox(const std::string& Text) = 0;  // modal, error icon, OK
  virtual void SetContinueEnabled(bool Enabled) = 0;
  virtual void FocusEditor() = 0;  // only when the editor can take it
  virtual void Beep() = 0;
};

// An output that shows nothing: a scanner without a window.
class TNullOutput : public TFindErrOutput {
 public:
  void CaretToLine(int32_t) override {}
  void SetTopLine(int32_t) override {}
  void RefreshStatus() override {}
  void ShowMessage(const std::string&, TMessKind) override {}
  void ShowFailureBox(const std::string&) override {}
  void SetContinueEnabled(bool) override {}
  void FocusEditor() override {}
  void Beep() override {}
};

class TFindErr {
 public:
  explicit TFindErr(TFindErrOutput* Output);
  ~TFindErr() = default;
  TFindErr(const TFindErr&) = delete;
  TFindErr& operator=(const TFindErr&) = delete;

  void Reset(bool Full);
  bool ScanFromStart(const TTextLines& Lines, const TFindErrCriteria& Criteria);
  bool ScanNext(const TTextLines& Lines, const TFindErrCriteria& Criteria);
  bool ScanFromLine(int32_t Line, const TTextLines& Lines, const TFindErrCriteria& Criteria);

  int32_t SkippedCount() const { return FSkipped; }
  int32_t CurLine() const { return FCurLine; }

 private:
  bool FCheckMinDur = false;
  int32_t FMinDur = 0;
  bool FCheckMaxDur = false;
  int32_t FMaxDur = 0;
  bool FCheckOverlap = false;
  bool FCheckMaxLines = false;
  int32_t FMaxLines = 0;
  bool FCheckForbidden = false;
  std::string FForbidden;
  bool FCheckStruct = false;
  bool FCheckEmpty = false;
  bool FCheckNumbering = false;

 public:
  bool OptionsChanged = true;
  bool TextChanged = false;

 private:
  // The lines read, as the comparison after an edit takes them: the low
  // half of LineKey of each line with text, marked when a blank line follows
  // it; further blank lines are only counted. The high halves go into one
  // check of the whole part, so the verdict "nothing changed" still rests
  // on every line's full key while the room per line is halved.
  std::vector<uint32_t> FSnapshot;
  uint64_t FSnapCheck = 0;
  int32_t FSnapBlankRun = 0;  // blank lines read since the last line with text
  void ClearSnapshot();

 public:
  bool CanContinue = false;

 private:
  // The line read: its entry and its length without trailing blanks.
  std::string_view FLine;  // the current line, in place
  int32_t FLineLen = 0;
  std::string FMessage;
  std::string FShown;  // where the shown message is put together
  int32_t FSkipped = 0;
  int32_t FLastNumber = -1;
  int32_t FBlockLine = -1;
  int32_t FStartTime = -1;
  int32_t FEndTime = -1;
  int32_t FPrevEndTime = -1;
  int32_t FCurLine = -1;
  bool FInBlock = false;
  int32_t FLineInBlock = -1;
  bool NumbersConsecutive = true;
  bool FNumberingIrregular = false;
  int32_t FPrevBlockLine = -1;
  bool FOutsideReported = false;
  bool FLinesReported = false;

  TFindErrOutput* FOutput;
  const TTextLines* FLines = nullptr;
  int32_t FCount = 0;
  int32_t FStartLine = 0;
  TStrAr FForbiddenList;           // built when the criteria are read
  bool FForbiddenFirst[256] = {};  // bytes that may start one of its items

  void LoadOptions(const TFindErrCriteria& Criteria);
  bool ParseTimeLine(bool TestOnly);
  int32_t Resync(const TTextLines& Lines);
  bool Scan(int32_t StartLine, const TTextLines& Lines, const TFindErrCriteria& Criteria);
  void RecordLine(uint64_t Key);
  bool NextLine(int32_t Line);
  bool ErrorUnless(bool Cond, const char* Msg);
  bool CheckForbidden();
  void BuildForbiddenList();
  int32_t FirstForbidden() const;
  bool CheckLine();
  void ShowError();
  void ShowEnd(int32_t CallerStartLine);
};
