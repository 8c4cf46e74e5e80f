#include "UnIstSteps.h"

#include <memory>

#include "DatTypes.h"
#include "MyRegistry.h"

const char* const UninstProgFiles[2] = {"Cuemend.exe", "Help\\Help.html"};

const char* const UninstHelpFiles[UninstHelpCount] = {
    "convwin.gif",       "diap.gif",          "editwin1.gif",     "editwin.gif",      "fnderrwin.gif",
    "line.gif",          "mainmenu-go.gif",   "mainmenu-replace.gif", "normwin.gif",  "operatepanel.gif",
    "page00.htm",        "page01.htm",        "page02.htm",       "page03.htm",       "page04.htm",
    "page04_01.htm",     "page04_02.htm",     "page_inst.htm",    "page_opconv.htm",  "page_opfnderr.htm",
    "page_opmovet.htm",  "page_opwidet.htm",  "popdis.gif",       "progoptwin.gif",   "cuemend.gif",
    "tex1.gif",          "tmovewin.gif",      "toch.gif",         "tolast1.gif",      "tolast.gif",
    "tomain.gif",        "twidewin.gif"};

const char* const UninstFolders[3] = {"Help\\help.files", "Help", ""};

static const char HelpFilesDir[] = "Help\\help.files\\";

std::string HelpFilesLine(int32_t Gone) {
  std::string S = std::string(ReportIndent) + "Файлы ресурсов справки: ";
  if (Gone >= UninstHelpCount) return S + "Успешно удалены";
  if (Gone <= 0) return S + "Не удалось удалить";
  return S + "Не удалось удалить полностью (удалено " + std::to_string(Gone) + " из " +
         std::to_string(UninstHelpCount) + ")";
}

std::string SummaryLine(int32_t Failures, bool NoPath) {
  if (Failures >= 3 || (NoPath && Failures >= 2)) return "Не удалось удалить \"Cuemend\"";
  if (Failures > 0) return "Не удалось полностью удалить \"Cuemend\"";
  return "  Опреция удаления завершилась успешно.";
}

bool TUninstaller::AnyRegistered() const {
  for (size_t i = ExtData->Items.size(); i-- > 0;)
    if (ExtData->Items[i] && ExtData->Items[i]->IsOurs) return true;
  return false;
}

bool TUninstaller::ClearExst() {
  if (!ExtData) return false;
  // Another user's list may hold an extension this one lacks: its backup
  // would otherwise be pruned in step 2 with the editor still registered.
  ExtData->AddBackedUpOurs();
  if (!AnyRegistered()) {
    Add(std::string(ExstHeader) + "Нет зарегистрированных типов файлов");
    return true;
  }
  if (ExtData->Edit) ExtData->Edit->SetText(std::string());
  ExtData->ApplyFromEdit(false, false);
  if (AnyRegistered()) {
    Add(std::string(ExstHeader) + "Неудачно");
    return false;
  }
  Add(std::string(ExstHeader) + "Успешно");
  return true;
}

bool TUninstaller::ClearReg() {
  try {
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
    if (!Reg) throw 0;
    if (!Reg->KeyExists(ProgRegKey)) {
      Add(std::string(RegHeader) + "Нет нужды (настройки отсутствуют)");
      return true;
    }
    if (!DeleteKeyTree(Reg.get(), ProgRegKey)) {
      Add(std::string(RegHeader) + "Неудачно");
      return false;
    }
    Add(std::string(RegHeader) + "Успешно");
    // Only the chain up to the vendor key, and only while it is empty:
    // other products of the vendor keep their keys.
    DeleteKeyChainIfEmpty(Reg.get(), ProgRegKey, 2);
    if (ExtData) ExtData->CleanupBackups();
    return true;
  } catch (...) {
    Add(std::string(RegHeader) + "Сбой");
    return false;
  }
}

bool TUninstaller::ClearFile(const std::string& D) {
  const std::string In = ReportIndent;
  try {
    bool Result = true;
    for (const char* Name : UninstProgFiles) {
      const std::string F = D + Name, Shown = std::string("Файл \"") + Name + "\": ";
      if (!Files.FileExists(F)) {
        Add(In + Shown + "Уже удалён (не найден)");
      } else if (Files.RemoveFile(F)) {
        Add(In + Shown + "Успешно удалён");
      } else {
        Add(In + Shown + "Не удалось удалить");
        Result = false;
      }
    }
    int32_t Gone = 0;
    for (const char* Name : UninstHelpFiles) {
      const std::string F = D + HelpFilesDir + Name;
      if (!Files.FileExists(F) || Files.RemoveFile(F)) ++Gone;
    }
    Add(HelpFilesLine(Gone));
    if (Gone < UninstHelpCount) Result = false;
    if (!Result) return false;

    const std::string P = D.substr(0, D.size() - 1);
    for (const char* F : UninstFolders) {
      const std::string Full = *F ? P + "\\" + F : P;
      const std::string Shown = std::string("Папка \"") + (*F ? F : P) + "\": ";
      if (!Files.DirExists(Full)) continue;
      if (!Files.IsDirEmpty(Full))
        Add(In + Shown + "Отмена удаления, папка не пустая");
      else if (Files.RemoveDir(Full))
        Add(In + Shown + "Успешно удалена");
      else
        Add(In + Shown + "Не удалось удалить");
    }
    return true;
  } catch (...) {
    Add(In + "Сбой при попытке удаления файлов");
    return false;
  }
}

void TUninstaller::Run(const std::string& Path) {
  Lines.clear();
  int32_t Failures = 0;
  if (!ClearExst()) ++Failures;
  if (!ClearReg()) ++Failures;
  if (Path.empty()) {
    Add(std::string(FileHeader) + "Пропущено");
  } else if (!Files.DirExists(Path)) {
    Add(std::string(FileHeader) + "Неудачно. Путь не найден");
    ++Failures;
  } else {
    Add(FileHeader);
    if (!ClearFile(Path.back() == '\\' ? Path : Path + "\\")) ++Failures;
  }
  Add(std::string());
  Add(SummaryLine(Failures, Path.empty()));
}

std::string ProposeProgramFolder(const TExtData& Data, TUninstFiles& Files, const std::string& OwnFolder) {
  std::string Program;
  for (size_t i = Data.Items.size(); i-- > 0;) {
    if (!Data.Items[i] || !Data.Items[i]->IsOurs) continue;
    std::string TypeName;
    GetFileTypeCommand(Data.Items[i]->Ext, TypeName, false, Program);
    break;
  }
  const size_t Sep = Program.rfind('\\');
  if (!Program.empty() && Program != "*" && Sep != std::string::npos && Files.FileExists(Program))
    return Program.substr(0, Sep);
  std::string Own = OwnFolder;
  while (!Own.empty() && Own.back() == '\\') Own.pop_back();
  if (!Own.empty() && Files.FileExists(Own + "\\" + ProgExeName)) return Own;
  return std::string();
}
