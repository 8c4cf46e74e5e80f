// "Помощь" and "Сайты": the help page beside the program and the web links.
#include "CmdLineNamesWin.h"
#include "Dialogs.h"
#include "MyStrUnit.h"
#include "SpFilesWin.h"
#include "Unit1Win.h"

namespace {
// Captions and addresses of the link menus; the addresses stand in hints.
struct TSite {
  const char* Caption;
  const char* Address;
};
const TSite SubSites[] = {
    {"Архив субтитров", "https://subtitles.example.org/"},
    {"Переводы субтитров", "https://translations.example.org/"},
};
const TSite OtherSites[] = {
    {"Формат SubRip", "https://srt-format.example.org/"},
    {"Кодировки текста", "https://encodings.example.org/"},
};

}  // namespace

void TCuemendForm::CreateHelpMenus() {
  N22 = MainMenu1->Items.Add(new TMenuItem("N22", "Помощь"));
  N16 = N22->Add(new TMenuItem("N16", "Справка", VK_F1));
  N16->OnClick = [this](TObject* S) { N16Click(S); };
  N22->Add(new TMenuItem("N20", "-"));
  N60 = N22->Add(new TMenuItem("N60", "О программе..."));
  N60->OnClick = [this](TObject* S) { N60Click(S); };
  N61 = MainMenu1->Items.Add(new TMenuItem("N61", "Сайты"));
  N62 = N61->Add(new TMenuItem("N62", "Сабы"));
  N62->Hint = "Сайты субтитров";
  N61->Add(new TMenuItem("N110", "-"));
  N111 = N61->Add(new TMenuItem("N111", "Другое"));
  N111->Hint = "Разные полезные сайты";
  int n = 0;
  auto add = [this, &n](TMenuItem* Sub, const TSite& S) {
    TMenuItem* It = Sub->Add(new TMenuItem("Site" + std::to_string(++n), S.Caption));
    It->Hint = S.Address;
    It->OnClick = [this](TObject* Sender) { SiteMenuItemClick(Sender); };
  };
  for (const TSite& S : SubSites) add(N62, S);
  for (const TSite& S : OtherSites) add(N111, S);
}

std::string HelpFileName() {
  std::string Exe = OwnExeName();
  const size_t Slash = Exe.find_last_of("\\/");
  return (Slash == std::string::npos ? std::string() : Exe.substr(0, Slash + 1)) + "help\\help.html";
}

void TCuemendForm::N16Click(TObject*) {
  const std::string P = HelpFileName();
  if (!FileExistsSp(P)) {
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
