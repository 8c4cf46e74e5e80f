// The error-search box of the operations panel and the main window's one
// error scanner.
#pragma once
#include <variant>

#include "FndErr.h"
#include "Unit1OptionsWin.h"
#include "Unit1Win.h"

// Created by the start routine, freed by the close handler.
extern TFindErr* FindErr;

// The criteria as the box's controls hold them.
TFindErrCriteria ReadFindErrCriteria(TCuemendForm* F);

// A criterion's value: a number typed with its up-down, or a text.
struct TCriterionNumber {
  TControlOf<TUpDown> Control;
  int32_t TFindErrCriteria::*Field;
  int32_t TOptValues::*Stored;
};
struct TCriterionText {
  TControlOf<TEdit> Control;
  std::string TFindErrCriteria::*Field;
  std::string TOptValues::*Stored;
};
typedef std::variant<std::monostate, TCriterionNumber, TCriterionText> TCriterionValue;

// When a checked criterion lets a scan start.
enum TCriterionOn : uint8_t { onChecked, onCheckedWithText };

struct TFindErrCriterion {
  TControlOf<TCheckBox> Box;
  bool TFindErrCriteria::*Check;
  bool TOptValues::*Stored;
  TCriterionValue Value;
  TCriterionOn On;
  // Bound to the box's click; the options load runs it after the
  // criterion's last stored value.
  void (TCuemendForm::*Click)(TObject*);
};

// Every criterion of the box, once, in the order its values are stored.
inline constexpr TFindErrCriterion FindErrCriteria[] = {
    {&MainControl<&TCuemendForm::CheckBox4>, &TFindErrCriteria::CheckMinDur, &TOptValues::OP_FErr_Dlit,
     TCriterionNumber{&MainControl<&TCuemendForm::UpDown6>, &TFindErrCriteria::MinDur,
                      &TOptValues::OP_FErr_DlitVal},
     onChecked, &TCuemendForm::CheckBox4Click},
    {&MainControl<&TCuemendForm::CheckBox12>, &TFindErrCriteria::CheckMaxDur, &TOptValues::OP_FErr_DlitBig,
     TCriterionNumber{&MainControl<&TCuemendForm::UpDown13>, &TFindErrCriteria::MaxDurSec,
                      &TOptValues::OP_FErr_DlitBigV},
     onChecked, &TCuemendForm::CheckBox12Click},
    {&MainControl<&TCuemendForm::CheckBox5>, &TFindErrCriteria::CheckOverlap, &TOptValues::OP_FErr_CrosT,
     std::monostate(), onChecked, &TCuemendForm::CheckBox5Click},
    {&MainControl<&TCuemendForm::CheckBox9>, &TFindErrCriteria::CheckMaxLines, &TOptValues::OP_FErr_StrNum,
     TCriterionNumber{&MainControl<&TCuemendForm::UpDown12>, &TFindErrCriteria::MaxLines,
                      &TOptValues::OP_FErr_StrNumVal},
     onChecked, &TCuemendForm::CheckBox9Click},
    // A list of nothing but blanks finds nothing.
    {&MainControl<&TCuemendForm::CheckBox14>, &TFindErrCriteria::CheckForbidden, &TOptValues::OP_FErr_Symb,
     TCriterionText{&MainControl<&TCuemendForm::Edit14>, &TFindErrCriteria::Forbidden,
                    &TOptValues::OP_FErr_Symb_S},
     onCheckedWithText, &TCuemendForm::CheckBox14Click},
    {&MainControl<&TCuemendForm::CheckBox11>, &TFindErrCriteria::CheckStruct, &TOptValues::OP_FErr_Struct,
     std::monostate(), onChecked, &TCuemendForm::CheckBox5Click},
    {&MainControl<&TCuemendForm::CheckBox15>, &TFindErrCriteria::CheckEmpty, &TOptValues::OP_FErr_EBlc,
     std::monostate(), onChecked, &TCuemendForm::CheckBox5Click},
    {&MainControl<&TCuemendForm::CheckBox16>, &TFindErrCriteria::CheckNumbering, &TOptValues::OP_FErr_CrosB,
     std::monostate(), onChecked, &TCuemendForm::CheckBox5Click},
};
