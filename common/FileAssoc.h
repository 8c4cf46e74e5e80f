// File-type association under HKEY_CLASSES_ROOT, with the former owner's
// keys kept below HKEY_LOCAL_MACHINE (LastExtRegKey + "\" + extension).
// Its shell side is FileAssocWin.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "MyRegistry.h"

// What the association routines need of the platform besides the registry.
// Windows builds start with the real ones; elsewhere tests set them.
struct TShellHooks {
  std::function<bool(const std::string& FileName)> FileExists;
  std::function<void()> AssocChanged;  // tells the shell associations changed
  // Expands %NAME% environment variables; unknown names stay as written.
  std::function<std::string(const std::string& S)> ExpandEnv;
};
extern TShellHooks ShellHooks;
void NotifyAssocChanged();

// The open command the editor writes: the program path in double quotes.
std::string OpenCommandFor(const std::string& ExeName);

// TypeName := the default of ".Ext"; Command := empty (no command), "*" (a
// type without a command, or a default value that is not a string) or the
// program of the open command, path kept or (StripPath) its file name alone.
// The program is a quoted first part, or else the command up to its first
// word ending in ".exe" (an unquoted path with blanks), or else its first
// word; a kept path has its environment variables expanded.
void GetFileTypeCommand(const std::string& Ext, std::string& TypeName, bool StripPath, std::string& Command);
// The open command's file name, "*" or empty (StripPath). False, with "*",
// when a key or value that is there cannot be read: never taken as missing.
bool ReadOpenCommandOf(const std::string& Ext, std::string& Command);
// Every extension (without its dot) under HKEY_CLASSES_ROOT that the shell
// opens with the editor, and those whose keys cannot be read. False when
// the keys of HKEY_CLASSES_ROOT cannot be listed.
bool FindOurFileTypes(std::vector<std::string>& Ours, std::vector<std::string>& Unread);
// True when the shell opens Ext with the editor (any folder). Kept as the
// tests' oracle for what the registrations leave in the shell.
bool IsOurFileType(const std::string& Ext);
void MakeIconPath(const std::string& ExeFile, const std::string& IconFile, std::string& R);

// Makes ExeName the program that opens Ext. The keys ".Ext" and "Extfile",
// when they exist and are not the editor's already, are first copied to
// BackupKey + "\" + Ext below HKEY_LOCAL_MACHINE (empty BackupKey: to
// LastExtRegKey); when that copy cannot be made nothing is changed and the
// result is False. An existing backup is replaced only after the new copy is
// written. True when the open command was written.
bool RegisterFileType(const std::string& Ext, const std::string& ExeName, const std::string& BackupKey,
                      const std::string& IconFile);
// Gives Ext back: with a backup at BackupKey (below HKEY_LOCAL_MACHINE) the
// editor's keys are replaced by the saved ones and the backup is deleted
// once every copy is back; without one only what the editor wrote goes (its
// open command, its icon, the ".Ext" default naming "Extfile"), and a key
// only when it is then empty. True when Ext is no longer the editor's.
bool UnregisterFileType(const std::string& Ext, const std::string& BackupKey);
// Sets the DefaultIcon of Ext's type (an .ico file, else the program ",0").
void SetFileTypeIcon(const std::string& Ext, const std::string& IconFile);
