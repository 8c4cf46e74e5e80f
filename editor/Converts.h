// Subtitle format detection and the ASS/SSA to SRT conversion.
// Pure functions of their arguments: the main window keeps TextFormat and
// FormatStale, shows the messages and replaces the editor text.
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>

#include "MessKinds.h"

enum TSubFormat : uint8_t { sfNone = 0, sfSrt = 1, sfAss = 2, sfSsa = 3 };

// Detection without publishing; the form's DetectFormat(text, publish)
// stores the result in TextFormat when asked to.
TSubFormat DetectFormat(const std::string& Text);

// CurrentFormat's text while the line copy is current: every entry of the
// copy followed by CR LF.
TSubFormat DetectFormatOfLines(const TTextLines& Lines);

// "srt", "ass", "ssa" or "SRT", "ASS", "SSA"; "???" for anything else.
std::string FormatName(TSubFormat Format, bool LowerCase);

struct TConvertReport {
  int32_t Blocks = 0;  // SRT blocks appended
  int32_t Errors = 0;  // dialogue lines that could not be converted
  std::string Mess;    // for ShowMess, not as a repeat
  TMessKind Kind = mtInformation;
};

// Appends the SRT blocks made from the dialogue lines of Text to Result.
// FmtName is the lower-case name ("ass" or "ssa") used in the report.
// With no block made the report is a warning, and callers keep the old text.
TConvertReport ConvertAssToSrt(const std::string& Text, const std::string& FmtName, std::string& Result);

// What the conversion command does with the editor text.
struct TConvertPlan {
  bool Replace = false;       // replace the whole text by NewText as one undoable edit
  bool ResetFindErr = false;  // the scanner is reset before the conversion
  std::string NewText;
  bool HasMess = false;  // false: only the focus and the beep
  std::string Mess;
  TMessKind Kind = mtInformation;
  TConvertReport Report;
};

// The conversion command on the editor text; Current is CurrentFormat().
// After a replacement the form clears ExtNotSrtAccepted and detects again.
// The error box of a failed conversion into Target; Replaced: the editor
// already holds the converted text.
std::string ConvertFailText(TSubFormat Target, bool Replaced);

// Buf: a buffer whose memory NewText reuses (the editor's kept one); it
// comes back in NewText, empty unless Replace is set.
TConvertPlan ConvertTextPlan(const std::string& Text, TSubFormat Current, TSubFormat Target,
                             std::string Buf = std::string());
