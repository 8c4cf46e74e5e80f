// Whole-text rewrites of the main window that need no window: normalisation
// and mirroring of the line copy. The form runs the structure pre-check,
// asks Question, and on Yes sets the editor text to NewText.
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>

#include "MessKinds.h"

// Names and levels for the structure pre-check (TryForStructErr).
extern const char* const NormalizeOpName;  // "нормализацию", level 1 (menu)
extern const char* const RenumberOpName;   // "перенумерацию", level 0 (panel)
extern const char* const ReflectOpName;    // "отражение субтитров", level 2
const int32_t NormalizeLevel = 1;
const int32_t RenumberLevel = 0;
const int32_t ReflectLevel = 2;

// Texts for a failure caught by the form; PassFinished false while the walk
// had not finished (the function threw).
std::string NormalizeFailText(bool PassFinished);  // error box
std::string ReflectFailText(bool PassFinished);    // ShowMess, mtError

struct TNormOptions {
  bool Renum = true;   // CheckBox13 "Перенумерация"
  bool RSpace = true;  // CheckBox17 "Пробелы справа"
  bool Strs = false;   // CheckBox18 "Лишние строки"
};

struct TNormResult {
  // False: nothing to change; show Mess through ShowMess and ask nothing.
  bool Changed = false;
  std::string Mess;      // result text R (recorded after Yes), or the refusal
  std::string Question;  // R + " Применить изменения?"
  TMessKind Kind = mtInformation;
  std::string NewText;  // every kept line followed by CR LF
  int32_t Blocks = 0;   // BlockNo: blocks met
  int32_t Renumbered = 0;
  int32_t SpacesRemoved = 0;
  int32_t LinesRemoved = 0;
  // The view to restore: the given first visible line and caret line, each
  // moved up by the blank lines removed at or above it, at least 0.
  int32_t TopLine = 0;
  int32_t CaretLine = 0;
};

// Lines 0 .. Count - 1 of the line copy (Count = LineCount, clamped to the
// list). The form beeps and stops on an empty text before calling this.
// Buf: a buffer whose memory NewText reuses (the editor's kept one); it
// comes back in NewText, empty when there is nothing to change.
TNormResult NormalizeLines(const TTextLines& Lines, int32_t Count, const TNormOptions& Opt, int32_t TopLine,
                           int32_t CaretLine, std::string Buf = std::string());

struct TReflectResult {
  bool Changed = false;  // false: ShowMess(Mess, mtInformation) only
  std::string Mess;
  std::string Question;
  TMessKind Kind = mtInformation;
  std::string NewText;  // every line followed by CR LF, for SetMemoTextSp
  int32_t Blocks = 0;
  int32_t Reversed = 0;
};

// Mirrors the text lines of the blocks in lines 0 .. Count - 1; Count is
// also the line count the message names. Buf as for NormalizeLines.
TReflectResult ReflectLines(const TTextLines& Lines, int32_t Count, std::string Buf = std::string());
