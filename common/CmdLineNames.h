// File names the editor is asked to open (the quoted command-line argument,
// the long form of a path) and the file-name pieces the file commands use.
// The file system is reached only through the lookup passed in.
#pragma once
#include <functional>
#include <string>

// Looks Path up as a file-system entry of any kind (find-first over all
// attributes); True with the entry's name as the file system lists it.
using TPathLookup = std::function<bool(const std::string& Path, std::string& LongName)>;

// Full := Path made full and canonical ('/' as '\', "." and ".." resolved);
// False when that fails.
using TFullPath = std::function<bool(const std::string& Path, std::string& Full)>;

// Result := Path, first made full by FullPath when one is given, with each
// component in its long form; empty when Path is empty, holds a wildcard, or
// names nothing. A bare drive ("C:") and a UNC root ("\\server\share") stay
// as written; a folder that cannot be looked up keeps its name as written,
// so the rest of the path is never lost.
void ExpandLongPathWith(const std::string& Path, const TPathLookup& Lookup, std::string& Result,
                        const TFullPath& FullPath = nullptr);

// The text between the first blank-and-double-quote of CmdLine and the next
// double quote; empty when either is missing.
std::string CmdLineQuotedName(const std::string& CmdLine);

// S := the long path of the quoted file named on CmdLine; empty when none.
void CmdLineFileWith(const std::string& CmdLine, const TPathLookup& Lookup, std::string& S,
                     const TFullPath& FullPath = nullptr);

// The refusal of a name the code page cannot hold, Name in its '?' form.
std::string FileNameOutsideCodePageMessage(const std::string& Name);

// "*" or "?" past a leading "\\?\" (which is the long-path prefix).
bool HasWildcard(const std::string& Path);

// Pieces of a Windows file name; '\' and ':' end a folder or drive part.
std::string ExtractFileName(const std::string& FileName);  // without folder
std::string ExtractFilePath(const std::string& FileName);  // folder with its '\'
// The folder as it is shown: the path up to the last "\", a drive root
// keeping its "\" ("C:\Cuemend.exe" gives "C:\"); empty without a "\".
std::string FolderOfFile(const std::string& FileName);
std::string ExtractFileExt(const std::string& FileName);  // from the last dot, or empty
std::string ChangeFileExt(const std::string& FileName, const std::string& Ext);

// A file dialog's starting folder Dir (with or without its final '\') and
// proposed name Name, made what the dialog can take: its own buffers hold
// Room characters with the end mark, so the folder, "\" and the name must fit
// in them, else the nearest enclosing folder where they do is taken, else
// the nearest one that fits alone, without a name. Counted in characters
// (one a byte in the code page).
void FitDialogStart(std::string& Dir, std::string& Name, size_t Room = 260);
