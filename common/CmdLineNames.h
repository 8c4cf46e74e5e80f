// File names the editor is asked to open (the quoted command-line argument,
// the long form of a path) and the file-name pieces the file commands use.
// The file system is reached only through the lookup passed in.
#pragma once
#include <functional>
#include <string>

// Looks Path up as a file-system entry of any kind (find-first over all
// attributes); True with the entry's name as the file system lists it.
using TPathLookup = std::function<bool(const std::string& Path, std::string& LongName)>;

// Result := Path with each component in its long form; empty when Path is
// empty, holds a wildcard, or names nothing. A bare drive ("C:") and a UNC
// root ("\\server\share") stay as written; a folder that cannot be looked up
// keeps its name as written, so the rest of the path is never lost.
void ExpandLongPathWith(const std::string& Path, const TPathLookup& Lookup, std::string& Result);

// The text between the first blank-and-double-quote of CmdLine and the next
// double quote; empty when either is missing.
std::string CmdLineQuotedName(const std::string& CmdLine);

// S := the long path of the quoted file named on CmdLine; empty when none.
void CmdLineFileWith(const std::string& CmdLine, const TPathLookup& Lookup, std::string& S);

// Pieces of a Windows file name; '\' and ':' end a folder or drive part.
std::string ExtractFileName(const std::string& FileName);   // without folder
std::string ExtractFilePath(const std::string& FileName);   // folder with its '\'
std::string ExtractFileExt(const std::string& FileName);    // from the last dot, or empty
std::string ChangeFileExt(const std::string& FileName, const std::string& Ext);
