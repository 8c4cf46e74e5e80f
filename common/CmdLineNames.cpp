/*
 * Splits and rebuilds Windows path strings, reaching the file system only through the lookup and
 * full-path callbacks passed in. ExpandLongPathWith can first make the path full, then checks that
 * the whole path exists, then walks its components from left to right, asking Lookup about each
 * folder prefix and taking the long name it returns. CmdLineFileWith passes it the quoted argument
 * that CmdLineQuotedName cuts from a command line. The Extract helpers split on the last '\' or
 * ':', and FitDialogStart climbs through EnclosingFolder until a dialog's folder and name fit its
 * buffer.
 */
#include "CmdLineNames.h"

#include <vector>

namespace {

// Length of the "\\server\share" root of a UNC path, 0 for any other path.
size_t UncRootLen(const std::string& P) {
  // Example: "\\srv\share\a" gives 11, the length of "\\srv\share"; "\\srv" or "\\srv\share" alone
  // gives the whole size, so the caller treats the whole path as root.
  if (P.size() < 2 || P[0] != '\\' || P[1] != '\\') return 0;
  const size_t Server = P.find('\\', 2);
  if (Server == std::string::npos) return P.size();
  const size_t Share = P.find('\\', Server + 1);
  return Share == std::string::npos ? P.size() : Share;
}

// Index of the last '\' or ':' in S, npos when there is none.
size_t LastDelimiter(const std::string& S) { return S.find_last_of("\\:"); }

}  // namespace

bool HasWildcard(const std::string& P) {
  // The '?' of the "\\?\" prefix is skipped, so "\\?\C:\a.srt" has no wildcard while
  // "\\?\C:\a*.srt" has one.
  const size_t From = P.compare(0, 4, "\\\\?\\") == 0 ? 4 : 0;
  return P.find_first_of("*?", From) != std::string::npos;
}

std::string FileNameOutsideCodePageMessage(const std::string& Name) {
  return "Ошибка! Имя файла \"" + Name +
         "\" содержит символы, которых нет в кодировке Windows-1251 (на их месте стоят знаки \"?\"). "
         "Файл с таким именем нельзя ни открыть, ни сохранить: переименуйте его или выберите другое имя.";
}

void ExpandLongPathWith(const std::string& Given, const TPathLookup& Lookup, std::string& Result,
                        const TFullPath& FullPath) {
  Result.clear();
  if (Given.empty() || HasWildcard(Given)) return;
  std::string Full;
  // A path ending in ':' is a bare drive and is not made full, so it stays as written; when
  // FullPath fails, Result stays empty.
  if (FullPath && Given.back() != ':' && !FullPath(Given, Full)) return;
  const std::string& Path = FullPath && Given.back() != ':' ? Full : Given;
  const size_t Root = UncRootLen(Path);
  if (Path.back() == ':' || Root >= Path.size()) {
    Result = Path;
    return;
  }
  std::string Name;
  // The whole path must exist before any rewriting, and the name Lookup returns for it becomes the
  // last component.
  if (!Lookup(Path, Name)) return;

  // Component ends: every '\' after the root, and the end. Walking them from
  // the left needs no recursion, whatever the depth of the path.
  std::vector<size_t> Ends;
  // Example: "C:\PROGRA~1\x.txt" gives ends 2, 11 and 17. With a UNC root, the search starts past
  // the '\' that ends the root.
  for (size_t I = Path.find('\\', Root ? Root + 1 : 0); I != std::string::npos; I = Path.find('\\', I + 1))
    Ends.push_back(I);
  Ends.push_back(Path.size());

  std::string Out = Path.substr(0, Root);
  size_t Start = Root ? Root + 1 : 0;
  for (size_t K = 0; K < Ends.size(); ++K) {
    const size_t End = Ends[K];
    const std::string Part = Path.substr(Start, End - Start);
    // Out holds a UNC root without its closing '\', so even the first part needs one there.
    if (K > 0 || Root) Out += '\\';
    std::string Long;
    if (K + 1 == Ends.size()) {
      Long = Name;
    } else if (Part.empty() || Part.back() == ':' || !Lookup(Path.substr(0, End), Long)) {
      Out += Part;
      Start = End + 1;
      continue;
    }
    // A drive-relative "C:name" keeps its drive.
    const size_t Colon = Part.rfind(':');
    if (Colon != std::string::npos) Out.append(Part, 0, Colon + 1);
    Out += Long;
    Start = End + 1;
  }
  Result.swap(Out);
}

std::string CmdLineQuotedName(const std::string& CmdLine) {
  // The quote must follow a blank, so a quoted program path at the very start is passed over: in
  // "C:\P F\x.exe" "C:\a.srt", the first blank-and-quote is the one before C:\a.srt.
  const size_t Open = CmdLine.find(" \"");
  if (Open == std::string::npos) return std::string();
  const size_t Close = CmdLine.find('"', Open + 2);
  if (Close == std::string::npos) return std::string();
  return CmdLine.substr(Open + 2, Close - Open - 2);
}

void CmdLineFileWith(const std::string& CmdLine, const TPathLookup& Lookup, std::string& S,
                     const TFullPath& FullPath) {
  const std::string Name = CmdLineQuotedName(CmdLine);
  S.clear();
  if (!Name.empty()) ExpandLongPathWith(Name, Lookup, S, FullPath);
}

std::string ExtractFileName(const std::string& FileName) {
  const size_t D = LastDelimiter(FileName);
  return D == std::string::npos ? FileName : FileName.substr(D + 1);
}

std::string ExtractFilePath(const std::string& FileName) {
  const size_t D = LastDelimiter(FileName);
  return D == std::string::npos ? std::string() : FileName.substr(0, D + 1);
}

std::string FolderOfFile(const std::string& FileName) {
  const size_t Sep = FileName.rfind('\\');
  if (Sep == std::string::npos) return std::string();
  if (Sep == 2 && FileName[1] == ':') return FileName.substr(0, 3);
  return FileName.substr(0, Sep);
}

std::string ExtractFileExt(const std::string& FileName) {
  // A '\' or ':' after the last dot means the dot belongs to a folder or drive part: "C:\a.b\c"
  // has no extension.
  const size_t Dot = FileName.find_last_of(".\\:");
  if (Dot == std::string::npos || FileName[Dot] != '.') return std::string();
  return FileName.substr(Dot);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Ext) {
  // Example: "film.srt" with ".txt" gives "film.txt", and "film" gives "film.txt" as well.
  return FileName.substr(0, FileName.size() - ExtractFileExt(FileName).size()) + Ext;
}

// The folder Dir is in, with its '\'; empty at a drive's or share's root.
static std::string EnclosingFolder(const std::string& Dir) {
  std::string d = Dir;
  while (!d.empty() && d.back() == '\\') d.pop_back();
  const std::string up = ExtractFilePath(d);
  // Requiring a shorter result makes each call climb, so the loops in FitDialogStart end. "C:\"
  // becomes "C:", which ExtractFilePath returns without a '\', so the result is empty.
  return !up.empty() && up.back() == '\\' && up.size() < Dir.size() ? up : std::string();
}

void FitDialogStart(std::string& Dir, std::string& Name, size_t Room) {
  auto length = [](const std::string& D) { return D.empty() || D.back() == '\\' ? D.size() : D.size() + 1; };
  if (Dir.empty()) {
    if (Name.size() >= Room) Name.clear();
    return;
  }
  for (std::string d = Dir; !d.empty(); d = EnclosingFolder(d))
    if (length(d) + Name.size() < Room) {
      Dir = d;
      return;
    }
  // No folder fits with the name, so the name is dropped and the nearest folder that fits alone is
  // kept; Dir is empty when none fits.
  Name.clear();
  std::string d = Dir;
  while (!d.empty() && length(d) >= Room) d = EnclosingFolder(d);
  Dir = d;
}
