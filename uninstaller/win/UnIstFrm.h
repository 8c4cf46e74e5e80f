// The uninstaller's window "Удаление Cuemend".
#pragma once
#include <memory>
#include <string>

#include "Controls.h"
#include "ExtDataObj.h"
#include "StdCtrls.h"

// The hidden edit as the extension list sees it.
class TEditExtHost : public TExtEdit {
 public:
  explicit TEditExtHost(TEdit* E) : FEdit(E) {}
  std::string GetText() override { return FEdit->Text(); }
  void SetText(const std::string& S) override { FEdit->SetText(S); }

 private:
  TEdit* FEdit;
};

class TCuemendUninstForm : public TForm {
 public:
  TCuemendUninstForm();
  ~TCuemendUninstForm() override;

  std::unique_ptr<TLabel> Label1;
  std::unique_ptr<TEdit> Edit1;
  std::unique_ptr<TButton> Button1;
  std::unique_ptr<TLabel> Label2;
  std::unique_ptr<TMemo> Memo1;
  std::unique_ptr<TButton> BitBtn1;
  std::unique_ptr<TButton> Button2;
  std::unique_ptr<TEdit> Edit2;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Button1Click(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void Button2Click(TObject* Sender);

 private:
  std::unique_ptr<TEditExtHost> FExtHost;
};

extern TCuemendUninstForm* CuemendUninstForm;

// The program: the window as the main one, the message loop, the end.
int UninstallMain();
