// "Помощь" and "Сайты": the help page beside the program and the web links.
#include "Dialogs.h"
#include "MyStrUnit.h"
#include "SpFilesWin.h"
#include "Unit1Win.h"

std::string HelpFileName() {
  std::string Exe = OwnExeName();
  const size_t Slash = Exe.find_last_of("\\/");
  return (Slash == std::string::npos ? std::string() : Exe.substr(0, Slash + 1)) + "help\\help.html";
}

void TCuemendForm::N16Click(TObject*) {
  const std::string P = HelpFileName();
  if (!FileExists(P, fkPlainFile)) {
    MessageDlg("Файл справки не найден!", mtError, mbOKButton);
    return;
  }
  if (!Seam().ShellOpen(P, SW_SHOWMAXIMIZED))
    MessageDlg("Не удалось открыть файл справки!", mtError, mbOKButton);
}

void TCuemendForm::SiteMenuItemClick(TObject* Sender) {
  auto* It = dynamic_cast<TMenuItem*>(Sender);
  if (!It || It->Hint.size() < 4 || PosText("http", It->Hint, 1) != 1) return;
  bool Opened = false;
  try {
    Opened = Seam().ShellOpen(It->Hint, SW_SHOW);
  } catch (...) {
    // A start that threw failed like a refused one: the box below tells.
  }
  if (!Opened) MessageDlg("Не удалось открыть сайт \"" + It->Hint + "\"!", mtError, mbOKButton);
}
