/*
 * Keeps the general options in plain fields, copies them to and from a TOptValues and colours the
 * main window's range fields.
 */
#include "MainOpt.h"

#include "Sp_Procs.h"
#include "Unit1Options.h"
#include "Unit1Win.h"

TMainOptForm1* MainOptForm1 = nullptr;

TMainOptForm1::TMainOptForm1() : TForm("Настройки программы", 560, 420, bsDialog, fsNormal) { DoCreate(); }

void TMainOptForm1::SetDiapColor() {
  if (!CuemendForm) return;
  // Yellow while range highlighting is on, the window colour otherwise.
  const TColor C = DiapClr ? 0x0000FFFF : clWindow;
  CuemendForm->Edit3->SetColor(C);
  CuemendForm->Edit4->SetColor(C);
}

void TMainOptForm1::ApplyOptions(const TOptValues& V) {
  SaveWindow = V.SaveWindow;
  ShowHints = V.ShowHints;
  ExtDoAsk = V.Ext_doAsk;
  ExtDoColor = V.Ext_doColor;
  ShowPanel = V.Show_Panel;
  KeepPrevious = V.SaveLast;
  PrevSuffix = V.SaveLastAdd;
  // SetKonvType turns any value other than 1 or 2 into 0.
  SetKonvType(V.AutoConv);
  DiapRem = V.Diap_Rem;
  DiapClr = V.Diap_Clr;
}

void TMainOptForm1::GatherOptions(TOptValues& V) const {
  V.SaveWindow = SaveWindow;
  V.ShowHints = ShowHints;
  V.Ext_doAsk = ExtDoAsk;
  V.Ext_doColor = ExtDoColor;
  V.Show_Panel = ShowPanel;
  V.SaveLast = KeepPrevious;
  // Stored trimmed of blanks, while PrevSuffix keeps its untrimmed text.
  std::string S = PrevSuffix;
  TrimBlanks(S);
  V.SaveLastAdd = S;
  V.AutoConv = GetKonvType();
  V.Diap_Rem = DiapRem;
  V.Diap_Clr = DiapClr;
}
