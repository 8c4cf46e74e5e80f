// File-system helpers of Sp_Procs that need Win32.
#pragma once
#include <cstdint>
#include <string>

// True when Dir names a folder, of any depth. An empty name, or one with
// '?' or '*', names none: a '?' stands for a letter the code page lacks.
bool FolderExists(const std::string& Dir);
// What an entry must be to count as the file a caller asks for.
enum TFileKind {
  fkAnyEntry,   // anything of that name, a folder too
  fkFile,       // not a folder
  fkPlainFile,  // neither a folder nor a system file
};
// True when Name names an entry of Kind; its size then goes to Size. A name
// with '?' or '*' names none (a '?' stands for a letter the code page lacks).
bool FileExists(const std::string& Name, TFileKind Kind, int64_t* Size = nullptr);
// The same for a name already in the form Windows takes.
bool FileExists(const std::wstring& SysName, TFileKind Kind, int64_t* Size = nullptr);
// True when Name, in the form Windows takes, names a folder.
bool IsFolder(const std::wstring& Name);
// True when Dir exists and lists nothing but "." and ".." (hidden, system
// and folder entries count).
bool IsDirEmpty(const std::string& Dir);
// Path made absolute against the current folder, '/' read as '\' and "."
// and ".." resolved; empty when Windows cannot tell.
std::wstring FullPathW(const std::wstring& Path);
// The same for a program text. False when Windows cannot tell (Full empty)
// or when the full path holds a letter the code page lacks: the current
// folder may, and its '?' form left in Full (for the message only) would
// name other files.
bool FullPathOf(const std::string& Path, std::string& Full);
// The running program's full path, and its folder without the final "\".
std::string OwnExeName();
std::string OwnFolder();
// Path as the Win32 file calls take it: a path past the classic length
// limit is made full and given the "\\?\" form, without which Windows
// refuses it. Names shown to the user never carry that form.
std::wstring FileSysName(const std::string& Path);
