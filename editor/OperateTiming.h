// Timing shift and timing stretch of a block range, as pure functions of the
// line copy and the operations panel's values. The form asks the structure
// question (StructErrQuestion) between the check and the walk, shows what
// the result says and, on Yes, puts NewText into the editor as SetMemoTextSp
// does (the view kept).
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>

#include "MessKinds.h"

// What the form does with a result.
enum TTimingOutcome : uint8_t {
  toStop,     // nothing to show
  toError,    // error box (OK) with BoxText
  toWarning,  // warning box (OK) with BoxText
  toConfirm   // question box (Yes, Cancel) with BoxText
};

struct TTimingResult {
  TTimingOutcome Outcome = toStop;
  std::string BoxText;
  // Recorded through SetMessLikeLast with MessKind: after Yes for toConfirm,
  // at once when RecordNow is set.
  std::string Message;
  TMessKind MessKind = mtInformation;
  bool RecordNow = false;
  bool WalkComplete = false;
  // toConfirm: the new text, every line followed by CR LF (the text of the
  // new line list); empty otherwise.
  std::string NewText;
  int32_t Processed = 0;   // every block found
  int32_t Changed = 0;     // shifted or scaled
  int32_t NotShifted = 0;  // blocks kept because a time would leave 0..2147483647
  int32_t Moved = 0;       // stretch: blocks after the range moved
  int32_t MinChanged = -1;
  int32_t MaxChanged = -1;
  int32_t MinMoved = -1;
  int32_t MaxMoved = -1;
};

// Operation names for the structure question.
extern const char* const ShiftTimingOpName;     // "смещение тайминга", level 3
std::string StretchTimingOpName(bool Stretch);  // "растяжение/сжатие тайминга", level 4

// Text of the failure box: Noun is "смещение", "растяжение" or "сжатие".
std::string TimingFailText(const std::string& Noun, bool WalkComplete);

struct TShiftOptions {
  bool Add = true;         // BitBtn2 adds, BitBtn3 subtracts
  int32_t Seconds = 0;     // UpDown1
  int32_t MSeconds = 0;    // UpDown2
  int32_t StartBlock = 0;  // UpDown3
  int32_t EndBlock = 0;    // UpDown4
};

// The checks before the structure question. False: stop, with Res telling
// what to show (the range or shift error box, or nothing when LineCount < 2).
bool ShiftTimingCheck(const TShiftOptions& Opt, int32_t LineCount, TTimingResult& Res);
// The walk over lines 0 .. Count - 1 and its verdict. It repeats the
// checks (with Count as the line count), so it is safe on its own.
// Buf: a buffer whose memory NewText reuses (the editor's kept one); it
// comes back in NewText, empty unless the result is toConfirm.
TTimingResult ShiftTimingLines(const TTextLines& Lines, int32_t Count, const TShiftOptions& Opt,
                               std::string Buf = std::string());

struct TStretchOptions {
  bool Stretch = true;          // BitBtn4 stretches, BitBtn5 compresses
  bool MoveFollowing = true;    // CheckBox1 "Смещать конечные"
  bool ScaleDurations = false;  // CheckBox2 "Растягивать длительн."
  bool FromStart = true;        // CheckBox3 "От начала"
  bool UnitMs = true;           // RadioButton1 "ms", else "0,01ms"
  int32_t Rate = 0;             // UpDown5
  int32_t StartBlock = 0;       // UpDown3
  int32_t EndBlock = 0;         // UpDown4
};

bool StretchTimingCheck(const TStretchOptions& Opt, TTimingResult& Res);
TTimingResult StretchTimingLines(const TTextLines& Lines, int32_t Count, const TStretchOptions& Opt,
                                 std::string Buf = std::string());
