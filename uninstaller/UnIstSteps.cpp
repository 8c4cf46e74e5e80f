#include "UnIstSteps.h"

#include <cctype>
#include <memory>

#include "CmdLineNames.h"
#include "DatTypes.h"
#include "FileAssoc.h"

const char* const UninstProgFiles[2] = {"Cuemend.exe", "Help\\Help.html"};

const char* const UninstHelpFiles[UninstHelpCount] = {
    "convwin.gif",      "diap.gif",         "editwin1.gif",    "editwin.gif",
    "fnderrwin.gif",    "line.gif",         "mainmenu-go.gif", "mainmenu-replace.gif",
    "normwin.gif",      "operatepanel.gif", "page00.htm",      "page01.htm",
    "page02.htm",       "page03.htm",       "page04.htm",      "page04_01.htm",
    "page04_02.htm",    "page_inst.htm",    "page_opconv.htm", "page_opfnderr.htm",
    "page_opmovet.htm", "page_opwidet.htm", "popdis.gif",      "progoptwin.gif",
    "cuemend.gif",      "tex1.gif",         "tmovewin.gif",    "toch.gif",
    "tolast1.gif",      "tolast.gif",       "tomain.gif",      "twidewin.gif"};

const char* const UninstFolders[3] = {"Help\\help.files", "Help", ""};

static const char HelpFilesDir[] = "Help\\help.files\\";

// Windows shows a letter the code page lacks as '?': such a path, like one
// with a wildcard, could name another folder, so nothing is done with it.
static const char WildcardRefusal[] =
    "Неудачно. Путь содержит знак \"?\" или \"*\" (так показаны и буквы не из кодировки Windows-1251), "
    "ничего не удалено";

bool IsDriveRelative(const std::string& Path) {
  return Path.size() >= 2 && Path[1] == ':' && std::isalpha(static_cast<unsigned char>(Path[0])) &&
         (Path.size() == 2 || (Path[2] != '\\' && Path[2] != '/'));
}

// A folder path without its final "\", a drive root with it.
static std::string FolderPath(const std::string& D) {
  std::string P = D;
  while (P.size() > 1 && P.back() == '\\') P.pop_back();
  if (P.size() == 2 && P[1] == ':') P += '\\';
  return P;
}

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

// The extensions of the items that have Flag set, quoted.
static std::string QuotedExts(const TExtData& Data, bool TExtDataItem::*Flag) {
  std::string S;
  for (const TExtDataItem* It : Data.Items)
    if (It && It->*Flag) S += (S.empty() ? "\"" : ", \"") + It->Ext + "\"";
  return S;
}

bool TUninstaller::ClearExst() {
  if (!ExtData) return false;
  // What the shell says now, not what it said when the window opened; and
  // another user's list, or a damaged one, may lack an extension.
  ExtData->RefreshAll();
  const bool Listed = ExtData->AddShellOurs();
  if (Listed && !AnyRegistered() && QuotedExts(*ExtData, &TExtDataItem::Unread).empty()) {
    Add(std::string(ExstHeader) + "Нет зарегистрированных типов файлов");
    return true;
  }
  if (ExtData->Edit) ExtData->Edit->SetText(std::string());
  ExtData->ApplyFromEdit(false, false);
  // A registration that cannot be read may still be the editor's.
  std::string Why;
  if (!Listed) Why = "не удалось прочитать список типов файлов";
  auto Also = [&Why](const char* What, const std::string& Exts) {
    if (!Exts.empty()) Why += (Why.empty() ? "" : "; ") + std::string(What) + Exts;
  };
  Also("не удалось прочитать регистрацию ", QuotedExts(*ExtData, &TExtDataItem::Unread));
  Also("не удалось отменить регистрацию ", QuotedExts(*ExtData, &TExtDataItem::IsOurs));
  if (!Why.empty()) {
    Add(std::string(ExstHeader) + "Неудачно (" + Why + ")");
    return false;
  }
  Add(std::string(ExstHeader) + "Успешно");
  return true;
}

bool TUninstaller::ClearReg() {
  auto Failed = [this] {
    Add(std::string(RegHeader) + "Сбой");
    return false;
  };
  try {
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
    if (!Reg) return Failed();
    if (!Reg->KeyExists(ProgRegKey)) {
      Add(std::string(RegHeader) + "Нет нужды (настройки отсутствуют)");
      return true;
    }
    if (!DeleteKeyTree(Reg.get(), ProgRegKey)) {
      Add(std::string(RegHeader) + "Неудачно");
      return false;
    }
    // Only the chain up to the vendor key, and only while it is empty:
    // other products of the vendor keep their keys.
    DeleteKeyChainIfEmpty(Reg.get(), ProgRegKey, 2);
    // Every backup the shell no longer needs goes, whatever the list said.
    if (ExtData && !ExtData->CleanupBackups(true)) {
      Add(std::string(RegHeader) + "Неудачно");
      return false;
    }
    Add(std::string(RegHeader) + "Успешно");
    return true;
  } catch (...) {
    return Failed();
  }
}

bool TUninstaller::ClearFile(const std::string& D) {
  const std::string In = ReportIndent;
  if (HasWildcard(D)) {
    Add(In + WildcardRefusal);
    return false;
  }
  try {
    bool Result = true;
    // A help folder that is a link leads out of the program folder: nothing
    // below it is touched, the link itself is removed with the folders.
    std::string Linked;
    for (const char* F : {"Help", "Help\\help.files"})
      if (Linked.empty() && Files.IsLink(D + F)) Linked = F;
    const std::string Through = " (папка \"" + Linked + "\" является ссылкой)";
    auto Below = [&](const std::string& Rel) {
      return !Linked.empty() && Rel.compare(0, Linked.size() + 1, Linked + "\\") == 0;
    };
    std::string Target;
    auto LinkLine = [&](const std::string& Shown) {
      return In + Shown + "Не удалён: это ссылка на \"" + Target + "\"";
    };
    for (const char* Name : UninstProgFiles) {
      const std::string F = D + Name, Shown = std::string("Файл \"") + Name + "\": ";
      if (Below(Name)) {
        Add(In + Shown + "Пропущен" + Through);
      } else if (!Files.FileExists(F)) {
        Add(In + Shown + "Уже удалён (не найден)");
      } else {
        const TRemoveResult R = Files.RemoveFile(F, D, Target);
        Add(R == rmRemoved ? In + Shown + "Успешно удалён"
            : R == rmLink  ? LinkLine(Shown)
                           : In + Shown + "Не удалось удалить");
        if (R != rmRemoved) Result = false;
      }
    }
    if (Below(HelpFilesDir)) {
      Add(In + "Файлы ресурсов справки: Пропущены" + Through);
    } else {
      int32_t Gone = 0;
      for (const char* Name : UninstHelpFiles) {
        const std::string F = D + HelpFilesDir + Name;
        const TRemoveResult R = Files.FileExists(F) ? Files.RemoveFile(F, D, Target) : rmRemoved;
        if (R == rmRemoved) ++Gone;
        if (R == rmLink) Add(LinkLine(std::string("Файл \"") + HelpFilesDir + Name + "\": "));
      }
      Add(HelpFilesLine(Gone));
      if (Gone < UninstHelpCount) Result = false;
    }
    if (!Result) return false;

    const std::string P = FolderPath(D);
    for (const char* F : UninstFolders) {
      if (Below(F)) continue;
      const std::string Full = *F ? D + F : P;
      const std::string Shown = std::string("Папка \"") + (*F ? F : P) + "\": ";
      if (*F && Linked == F) {
        // RemoveDirectory takes away a link to a folder, never its target.
        Add(In + Shown + (Files.RemoveDir(Full) ? "Ссылка удалена" : "Ссылка не удалена"));
        continue;
      }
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
  std::string Full = Path;
  const bool Whole = Path.empty() || IsDriveRelative(Path) || Files.FullPath(Path, Full);
  if (Path.empty()) {
    Add(std::string(FileHeader) + "Пропущено");
  } else if (!Whole || HasWildcard(Path) || HasWildcard(Full)) {
    Add(std::string(FileHeader) + WildcardRefusal);
    ++Failures;
  } else if (IsDriveRelative(Path)) {
    // "C:" names the current folder of drive C, which nobody sees here.
    Add(std::string(FileHeader) + "Неудачно. Путь не от корня диска");
    ++Failures;
  } else if (!Files.DirExists(Full)) {
    Add(std::string(FileHeader) + "Неудачно. Путь не найден");
    ++Failures;
  } else if (!Files.HoldsProgram(Full)) {
    // Only the program's own folder: the names below are common ones.
    Add(std::string(FileHeader) + "Неудачно. В папке нет файла \"" + ProgExeName + "\", ничего не удалено");
    ++Failures;
  } else {
    Add(FileHeader);
    if (!ClearFile(Full.back() == '\\' ? Full : Full + "\\")) ++Failures;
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
  const std::string Folder = FolderOfFile(Program);
  if (!Program.empty() && !HasWildcard(Program) && !Folder.empty() && Files.FileExists(Program))
    return Folder;
  std::string Own = OwnFolder;
  while (!Own.empty() && Own.back() == '\\') Own.pop_back();
  if (!Own.empty() && !HasWildcard(Own) && Files.FileExists(Own + "\\" + ProgExeName))
    return FolderOfFile(Own + "\\" + ProgExeName);
  return std::string();
}
