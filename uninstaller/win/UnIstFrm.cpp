/*
 * The uninstaller's main window and the program around it. The constructor builds the controls,
 * routes every button click through Guarded and binds FormCreate and FormClose. FormCreate reads
 * the extension data from the registry into ExtData, with the hidden Edit2 as its text store, and
 * proposes a program folder in Edit1. Button1 picks a folder holding ProgExeName, and BitBtn1 runs
 * TUninstaller over the trimmed path and shows its report. FormClose and the destructor free
 * ExtData. UninstallMain creates the window, runs the message loop and deletes the window at the
 * end.
 */
#include "UnIstFrm.h"

#include "DatTypes.h"
#include "Dialogs.h"
#include "FileAssoc.h"
#include "MyStrUnit.h"
#include "MySelDir.h"
#include "Sp_Procs.h"
#include "UnIstFilesWin.h"
#include "UnIstSteps.h"

// The destructor clears this only while it still points at the form being destroyed.
TCuemendUninstForm* CuemendUninstForm = nullptr;

static const char NoPathQuestion[] =
    "Не указан путь к программе \"Cuemend\". Файлы программы не будут удалены, будет произведно лишь "
    "удаление ключей программы из реестра и отмена регистрации зарегистрированных на неё типов файлов "
    "(если таковые имеются). Всё равно хотите продолжить?";
static const char RemoveQuestion[] = "Вы уверены, что хотите удалить редактор субтитров \"Cuemend\"?";

TCuemendUninstForm::TCuemendUninstForm() : TForm("Удаление Cuemend", 560, 360, bsDialog, fsNormal, false) {
  Make(Label1, new TLabel(this, "Путь", 10, 12), "Label1");
  Make(Edit1, new TEdit(this, 10, 32, 430, 26), "Edit1", "Путь к папке программы Cuemend");
  Make(Button1, new TButton(this, "Найти", 450, 30, 100, 30), "Button1", "Указать путь к папке с программой");
  Make(Label2, new TLabel(this, "Отчёт удаления:", 10, 68), "Label2");
  // Long report lines wrap: none is cut at the memo's edge.
  Make(Memo1, new TMemo(this, 10, 88, 540, 220, true), "Memo1");
  Make(BitBtn1, new TButton(this, "Удалить", 330, 318, 105, 32), "BitBtn1");
  Make(Button2, new TButton(this, "Отмена", 445, 318, 105, 32), "Button2");
  // Never shown: it only holds the extension text that TEditExtHost hands to the extension data.
  Make(Edit2, new TEdit(this, 10, 318, 100, 26, "для расширений"), "Edit2");
  Memo1->SetReadOnly(true);
  Memo1->Font.SetColor(0x00FF0000);  // blue
  Memo1->Font.SetHeight(-12);
  BitBtn1->SetDefault(true);
  Button2->Cancel = true;
  Edit2->SetVisible(false);
  FExtHost.reset(new TEditExtHost(Edit2.get()));
  CenterOnScreen(*this);
  // A failing button shows its error box here, so the Enter or Esc that
  // pressed it goes no further.
  typedef void (TCuemendUninstForm::*TClick)(TObject*);
  const std::pair<TButton*, TClick> Buttons[] = {{Button1.get(), &TCuemendUninstForm::Button1Click},
                                                 {BitBtn1.get(), &TCuemendUninstForm::BitBtn1Click},
                                                 {Button2.get(), &TCuemendUninstForm::Button2Click}};
  // Click is captured by name because a structured binding cannot be captured directly before
  // C++20.
  for (auto& [B, Click] : Buttons)
    B->OnClick = [this, Click = Click](TObject* S) { Guarded([&] { (this->*Click)(S); }); };
  Bind(OnCreate, &TCuemendUninstForm::FormCreate);
  Bind(OnClose, &TCuemendUninstForm::FormClose);
  DoCreate();
}

TCuemendUninstForm::~TCuemendUninstForm() {
  // Running FormClose here frees ExtData even when the window was never closed; a second run
  // deletes the null it left.
  TCloseAction A = caFree;
  FormClose(this, A);
  if (CuemendUninstForm == this) CuemendUninstForm = nullptr;
}

void TCuemendUninstForm::FormCreate(TObject*) {
  Memo1->SetColor(0x00FFD1A5);
  // Deleting null does nothing, so a first run is fine, and a repeated create frees the old data.
  delete ExtData;
  ExtData = new TExtData(FExtHost.get());
  ExtData->ReadOpenCommand = ReadOpenCommandOf;
  ExtData->ExeName = OwnExeName();
  ExtData->LoadFromRegistry();
  TWinUninstFiles Files;
  Edit1->SetText(ProposeProgramFolder(*ExtData, Files, OwnFolder()));
}

void TCuemendUninstForm::FormClose(TObject*, TCloseAction&) {
  delete ExtData;
  ExtData = nullptr;
}

void TCuemendUninstForm::Button1Click(TObject*) {
  std::string Dir;
  // Edit1 changes only on OK; a cancel keeps what the user typed.
  if (SelectDirWithFile(ProgExeName, "Укажите каталог c Cuemend", Dir)) Edit1->SetText(Dir);
}

void TCuemendUninstForm::BitBtn1Click(TObject*) {
  std::string Path = Edit1->Text();
  TrimBlanks(Path);
  // A path that is blank after trimming asks the stronger question: only the registry keys and
  // file types go.
  if (MessageDlg(Path.empty() ? NoPathQuestion : RemoveQuestion, mtWarning, mbYesNo) != mrYes) return;
  Memo1->SetText(std::string());
  TWinUninstFiles Files;
  TUninstaller U(ExtData, Files);
  U.Run(Path);
  std::string Text;
  // Lines are joined with CRLF and no trailing break, e.g. {"a","b"} gives "a\r\nb".
  for (size_t i = 0; i < U.Lines.size(); ++i) Text += (i ? "\r\n" : "") + U.Lines[i];
  Memo1->SetText(Text);
  // A single run per window: Delete is disabled and Cancel becomes Close.
  BitBtn1->SetEnabled(false);
  Button2->SetCaption("Закрыть");
}

void TCuemendUninstForm::Button2Click(TObject*) { Close(); }

int UninstallMain() {
  Application.Initialize();
  Application.Title = "Удаление Cuemend";
  MakeCaseTable(true, CaseTable);
  CuemendUninstForm = new TCuemendUninstForm();
  Application.MainForm = CuemendUninstForm;
  CuemendUninstForm->Show();
  Application.Run();
  // Run has returned after the quit; the destructor also resets the global.
  delete CuemendUninstForm;
  return 0;
}
