// The file names the editor is asked to open, from the file system, the
// command line and the clipboard.
#pragma once
#include <cstdint>
#include <string>

// Result := the full path of Path with each component in its long form;
// empty when it names nothing. A bare drive ("C:") stays as written.
void ExpandLongPath(const std::string& Path, std::string& Result);
// S := the long path of the file named in double quotes on CmdLine (as
// Windows gives it); empty when there is none. A name the code page cannot
// hold leaves S empty and goes to Refused in its '?' form.
void GetCmdLineFile(const wchar_t* CmdLine, std::string& S, std::string* Refused);
void GetClipboardFileName(std::string& S);
