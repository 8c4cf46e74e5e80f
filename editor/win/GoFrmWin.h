// The go-to window: moves the caret to a line, a block or a time, and shows
// where the caret stands. Modal, or stay-on-top without a modal loop while
// "Доступный текст" is checked.
#pragma once
#include <memory>
#include <string>

#include "ComCtrls.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "OperateWin.h"
#include "StdCtrls.h"

class TGoForm : public TForm {
 public:
  TGoForm();

  std::unique_ptr<TGroupBox> GroupBox1, GroupBox2, GroupBox3, GroupBox4;
  std::unique_ptr<TLabel> Label2, Label3, Label4, Label5, Label6, Label7;
  std::unique_ptr<TEdit> Edit1, Edit17;
  std::unique_ptr<TUpDown> UpDown1, UpDown10;
  std::unique_ptr<TButton> Button1, Button2, Button3, Button30, Button31, Button32, Button33, Button34,
      Button5, Button6, Button7, Button4;
  std::unique_ptr<TDateTimePicker> DateTimePicker1;
  std::unique_ptr<TCheckBox> CheckBox6, CheckBox1, CheckBox2, CheckBox3, CheckBox5, CheckBox4;

  void setstart();
  void setInfo();
  void SetBlocGroup(bool Enabled);
  void ShowTime();
  void SetFrmPos();
  void GoShowError(const std::string& Text);
  void SetMemoPos(int32_t Line);
  // A navigation button of this window: the jump or the error here.
  void Go(const TNavFind& Find);
  void GoBlcstr(TObject* Sender, int32_t Mode);
  void GoTimeStr(TObject* Sender, int32_t Mode);
  void NormalizeScale();
  // Shown without a modal loop (the stay-on-top style).
  bool Modeless() const { return Visible() && !Modal(); }

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button30Click(TObject* Sender);
  void Button31Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void CheckBox3Click(TObject* Sender);
  void CheckBox6Click(TObject* Sender);
  void DateTimePicker1Change(TObject* Sender);
  void DateTimePicker1KeyPress(TObject* Sender, char& Key);
  void Edit1Change(TObject* Sender);
  void Edit17Change(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender);
};

extern TGoForm* GoForm;
extern TMemo* GoMemo;
extern bool GoReshow;
