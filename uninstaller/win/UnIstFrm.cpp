#include "UnIstFrm.h"

#include "DatTypes.h"
#include "Dialogs.h"
#include "FileAssoc.h"
#include "MyStrUnit.h"
#include "MySelDir.h"
#include "Sp_Procs.h"
#include "UnIstFilesWin.h"
#include "UnIstSteps.h"

TCuemendUninstForm* CuemendUninstForm = nullptr;

static const char NoPathQuestion[] =
    "Не указан путь к программе \"Cuemend\". Файлы программы не будут удалены, будет произведно лишь "
    "удаление ключей программы из реестра и отмена регистрации зарегистрированных на неё типов файлов "
    "(если таковые имеются). Всё равно хотите продолжить?";
static const char RemoveQuestion[] = "Вы уверены, что хотите удалить редактор субтитров \"Cuemend\"?";

TCuemendUninstForm::TCuemendUninstForm() : TForm("Удаление Cuemend", 560, 360, bsDialog, fsNormal, false) {
  Label1.reset(new TLabel(this, "Путь", 10, 12));
  Edit1.reset(new TEdit(this, 10, 32, 430, 26));
  Edit1->Hint = "Путь к папке программы Cuemend";
  Button1.reset(new TButton(this, "Найти", 450, 30, 100, 30));
  Button1->Hint = "Указать путь к папке с программой";
  Button1->OnClick = [this](TObject*) { Guarded([&] { Button1Click(); }); };
  Label2.reset(new TLabel(this, "Отчёт удаления:", 10, 68));
  // Long report lines wrap: none is cut at the memo's edge.
  Memo1.reset(new TMemo(this, 10, 88, 540, 220, true));
  Memo1->SetReadOnly(true);
  Memo1->Font.SetColor(0x00FF0000);  // blue
  Memo1->Font.SetHeight(-12);
  BitBtn1.reset(new TButton(this, "Удалить", 330, 318, 105, 32));
  SendMessageW(BitBtn1->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  BitBtn1->OnClick = [this](TObject*) { Guarded([&] { BitBtn1Click(); }); };
  Button2.reset(new TButton(this, "Отмена", 445, 318, 105, 32));
  Button2->Cancel = true;
  Button2->OnClick = [this](TObject*) { Guarded([&] { Button2Click(); }); };
  Edit2.reset(new TEdit(this, 10, 318, 100, 26, "для расширений"));
  Edit2->SetVisible(false);
  FExtHost.reset(new TEditExtHost(Edit2.get()));
  SetLeft((Screen.Width() - Width()) / 2);
  SetTop((Screen.Height() - Height()) / 2);
  OnCreate = [this](TObject*) { FormCreate(); };
  OnClose = [this](TObject*, TCloseAction& A) { FormClose(A); };
  DoCreate();
}

TCuemendUninstForm::~TCuemendUninstForm() {
  TCloseAction A = caFree;
  FormClose(A);
  if (CuemendUninstForm == this) CuemendUninstForm = nullptr;
}

void TCuemendUninstForm::FormCreate() {
  Memo1->SetColor(0x00FFD1A5);
  delete ExtData;
  ExtData = new TExtData(FExtHost.get());
  ExtData->ReadOpenCommand = ReadOpenCommandOf;
  ExtData->ExeName = OwnExeName();
  ExtData->LoadFromRegistry();
  TWinUninstFiles Files;
  Edit1->SetText(ProposeProgramFolder(*ExtData, Files, OwnFolder()));
}

void TCuemendUninstForm::FormClose(TCloseAction&) {
  delete ExtData;
  ExtData = nullptr;
}

void TCuemendUninstForm::Button1Click() {
  std::string Dir;
  if (SelectDirWithFile(ProgExeName, "Укажите каталог c Cuemend", Dir)) Edit1->SetText(Dir);
}

void TCuemendUninstForm::BitBtn1Click() {
  std::string Path = Edit1->Text();
  TrimBlanks(Path);
  if (MessageDlg(Path.empty() ? NoPathQuestion : RemoveQuestion, mtWarning, mbYesNo) != mrYes) return;
  Memo1->SetText(std::string());
  TWinUninstFiles Files;
  TUninstaller U(ExtData, Files);
  U.Run(Path);
  std::string Text;
  for (size_t i = 0; i < U.Lines.size(); ++i) Text += (i ? "\r\n" : "") + U.Lines[i];
  Memo1->SetText(Text);
  BitBtn1->SetEnabled(false);
  Button2->SetCaption("Закрыть");
}

void TCuemendUninstForm::Button2Click() { Close(); }

int UninstallMain() {
  Application.Initialize();
  Application.Title = "Удаление Cuemend";
  MakeCaseTable(true, CaseTable);
  CuemendUninstForm = new TCuemendUninstForm();
  Application.MainForm = CuemendUninstForm;
  CuemendUninstForm->Show();
  Application.Run();
  delete CuemendUninstForm;
  return 0;
}
