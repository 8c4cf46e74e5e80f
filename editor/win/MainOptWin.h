// "Настройки программы": the editor's general options, read by the other
// windows when they need them, and the list of file types the editor opens
// with "+", "-", "Рег+" and "Рег-".
#pragma once
#include <memory>
#include <string>

#include "Controls.h"
#include "ExtCtrls.h"
#include "ExtDataObj.h"
#include "ListView.h"
#include "StdCtrls.h"

// The longest extension that can be entered.
const int MaxExtLength = 32;
// Above 0 while "-" deletes entries.
extern int ExtListUpdating;

class TMainOptForm1 : public TForm {
 public:
  TMainOptForm1();
  ~TMainOptForm1() override;

  std::unique_ptr<TGroupBox> GroupBox1, GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6, GroupBox7;
  std::unique_ptr<TCheckBox> CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7,
      CheckBox8;
  std::unique_ptr<TLabel> Label1, Label2, Label3;
  std::unique_ptr<TEdit> Edit1, Edit2, Edit3;
  std::unique_ptr<TUpDown> UpDown1;
  std::unique_ptr<TRadioButton> RadioButton1, RadioButton2, RadioButton3;
  std::unique_ptr<TListView> ListView1;
  std::unique_ptr<TButton> Button1, Button2, Button3, Button4, BitBtn1;

  // The list view as the extension list sees it.
  TExtListView* ExtListView() { return FExtView.get(); }

  void SetStart();
  uint8_t GetKonvType() const;
  void SetKonvType(uint8_t Value);
  void SetDiapColor();
  void SetExtButtons();
  void SetRegButtons();
  void NormalizeScale();
  // The suffix field: set without the characters no file name holds, read
  // without its outer blanks.
  void SetSaveLastAdd(const std::string& S);
  std::string SaveLastAdd() const;

  void Edit1Change(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void Edit1Exit(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void ListView1SelectItem(TObject* Sender);
  void ListView1AdvancedCustomDrawItem(int Index, HDC DC, const RECT& Bounds, const RECT& Label);
  void CheckBox3Click(TObject* Sender);
  void CheckBox4Click(TObject* Sender);
  void Edit3KeyPress(TObject* Sender, char& Key);
  void Edit3Change(TObject* Sender);
  void Edit2Change(TObject* Sender);
  void Edit2KeyPress(TObject* Sender, char& Key);
  void Edit2Exit(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  // The selected entries' items, in list order.
  std::vector<TExtDataItem*> SelectedItems() const;
  // "Рег+" (Register) or "Рег-" over the selected entries.
  void RegRun(bool Register);
  // Buttons, repaint and the shell notice; then the failures, if any.
  void EndRegRun(bool Register, const std::vector<std::string>& Failed);
  std::unique_ptr<TExtListView> FExtView;
};

extern TMainOptForm1* MainOptForm1;
