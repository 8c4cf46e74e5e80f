/*
 * Checks the helpers that turn a program's command line into the long path of the subtitle file it
 * names, split file names into parts, and fit a remembered folder and name into a dialog's start
 * buffer. Long-path expansion runs against a fake file system. A lookup lambda answers from a
 * fixed map and records each path it is asked, so tests can pin both the result and the order of
 * lookups. The command-line tests go through the same kind of lookup. The remaining tables call
 * the string functions directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CmdLineNames.h"

// A file system of known entries: path as asked -> name as listed.
class LongPathTest : public ::testing::Test {
 protected:
  // A path that is not a key makes the lookup fail, so it stands for a component that does not
  // exist; "C:\Locked" itself is deliberately absent.
  std::map<std::string, std::string> Entries = {
      {"C:\\PROGRA~1", "Program Files"},
      {"C:\\PROGRA~1\\SUBS", "Subs"},
      {"C:\\PROGRA~1\\SUBS\\FILM~1.SRT", "film one.srt"},
      {"C:\\Locked\\film.srt", "Film.srt"},  // its folder cannot be listed
      {"FILM~1.SRT", "film one.srt"},
      {"sub", "Sub"},
      {"sub\\x.srt", "X.srt"},
      {"\\Subs", "Subs"},
      {"\\Subs\\x.srt", "X.srt"},
      {"\\\\server\\share\\dir", "Dir"},
      {"\\\\server\\share\\dir\\f.srt", "F.srt"},
      {"\\\\?\\C:\\a.srt", "A.srt"},
      {"C:film.srt", "Film.srt"},
      {"C:\\Subs\\*.srt", "a.srt"},  // what a find-first would match
      {"C:\\Subs\\a?.srt", "ab.srt"},
  };
  // Every path handed to the lookup, in the order asked; OneLookupPerComponent clears it between
  // checks.
  std::vector<std::string> Asked;

  // The lambda captures this, so it must not outlive the fixture; each call records the path
  // first, then writes Name only when the path is a key.
  TPathLookup Lookup() {
    return [this](const std::string& Path, std::string& Name) {
      Asked.push_back(Path);
      const auto It = Entries.find(Path);
      if (It == Entries.end()) return false;
      Name = It->second;
      return true;
    };
  }

  // R starts as "junk", so the cases expecting an empty result show that ExpandLongPathWith
  // empties its output on failure.
  std::string Expand(const std::string& Path) {
    std::string R = "junk";
    ExpandLongPathWith(Path, Lookup(), R);
    return R;
  }
};

// A bare drive, an empty path and a bare share root come back as given. A missing last component
// gives an empty result. A folder whose own lookup fails (C:\Locked) keeps its spelling once the
// full path was found. Names with * or ? give nothing even though the lookup answers for them.
TEST_F(LongPathTest, Expands) {
  const struct {
    std::string Path, Long;
  } Cases[] = {
      {"C:\\PROGRA~1\\SUBS\\FILM~1.SRT", "C:\\Program Files\\Subs\\film one.srt"},
      {"C:\\PROGRA~1\\SUBS", "C:\\Program Files\\Subs"},
      {"C:", "C:"},
      {"", ""},
      {"C:\\PROGRA~1\\SUBS\\missing.srt", ""},
      {"FILM~1.SRT", "film one.srt"},
      {"sub\\x.srt", "Sub\\X.srt"},
      {"\\Subs\\x.srt", "\\Subs\\X.srt"},
      {"C:\\Locked\\film.srt", "C:\\Locked\\Film.srt"},
      {"\\\\server\\share\\dir\\f.srt", "\\\\server\\share\\Dir\\F.srt"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"\\\\?\\C:\\a.srt", "\\\\?\\C:\\A.srt"},
      {"C:film.srt", "C:Film.srt"},
      {"C:\\Subs\\*.srt", ""},
      {"C:\\Subs\\a?.srt", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(Expand(C.Path), C.Long) << C.Path;
}

// The full path is asked first, then each enclosing folder from the top down, never the drive
// itself; when the full path is missing, nothing else is asked.
TEST_F(LongPathTest, OneLookupPerComponent) {
  Expand("C:\\PROGRA~1\\SUBS\\FILM~1.SRT");
  EXPECT_EQ(Asked, (std::vector<std::string>{"C:\\PROGRA~1\\SUBS\\FILM~1.SRT", "C:\\PROGRA~1",
                                             "C:\\PROGRA~1\\SUBS"}));
  Asked.clear();
  Expand("C:\\PROGRA~1\\SUBS\\missing.srt");  // a missing file costs one
  EXPECT_EQ(Asked.size(), 1u);
  Asked.clear();
  Expand("\\\\server\\share\\dir\\f.srt");  // the share root is never looked up
  EXPECT_EQ(Asked, (std::vector<std::string>{"\\\\server\\share\\dir\\f.srt", "\\\\server\\share\\dir"}));
}

// 5000 components of "\d", each listed as "D", so the expected result is "C:" followed by 5000
// "\D"; an expansion recursing once per component would need that many stack frames.
TEST_F(LongPathTest, DeepPathNeedsNoRecursion) {
  std::string Path = "C:", Long = "C:";
  for (int I = 0; I < 5000; ++I) {
    Path += "\\d";
    Long += "\\D";
  }
  std::string R;
  ExpandLongPathWith(
      Path,
      [](const std::string&, std::string& N) {
        N = "D";
        return true;
      },
      R);
  EXPECT_EQ(R, Long);
}

// The file is the first quoted string after the program name. An unquoted argument, an unclosed
// quote, an empty pair of quotes or no argument at all give an empty name, and any later quoted
// argument is ignored.
TEST(CmdLineFile, QuotedName) {
  const struct {
    std::string CmdLine, Name;
  } Cases[] = {
      {"C:\\Cuemend\\Cuemend.exe \"C:\\Subs\\film.srt\"", "C:\\Subs\\film.srt"},
      {"\"C:\\Program Files\\Cuemend\\Cuemend.exe\" \"C:\\Subs\\my film.srt\"", "C:\\Subs\\my film.srt"},
      {"C:\\Cuemend.exe C:\\Subs\\film.srt", ""},
      {"C:\\Cuemend.exe \"C:\\Subs\\film.srt", ""},
      {"C:\\Cuemend.exe -x \"C:\\a.srt\" \"C:\\b.srt\"", "C:\\a.srt"},
      {"\"C:\\Cuemend.exe\"", ""},
      {"C:\\Cuemend.exe \"\"", ""},
      {"", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(CmdLineQuotedName(C.CmdLine), C.Name) << C.CmdLine;
}

// The quoted name is expanded through the lookup; S starts as "junk", so the empty expectations
// show that a missing file, an unquoted argument or a wildcard name clear it.
TEST(CmdLineFile, LongPathOfExistingFileOnly) {
  const TPathLookup Lookup = [](const std::string& Path, std::string& Name) {
    if (Path == "C:\\SUBS")
      Name = "Subs";
    else if (Path == "C:\\SUBS\\FILM.SRT")
      Name = "Film.srt";
    else
      return false;
    return true;
  };
  const struct {
    std::string CmdLine, File;
  } Cases[] = {
      {"\"C:\\Cuemend.exe\" \"C:\\SUBS\\FILM.SRT\"", "C:\\Subs\\Film.srt"},
      {"\"C:\\Cuemend.exe\" \"C:\\SUBS\\GONE.SRT\"", ""},
      {"\"C:\\Cuemend.exe\" C:\\SUBS\\FILM.SRT", ""},
      {"\"C:\\Cuemend.exe\" \"C:\\SUBS\\*.SRT\"", ""},
  };
  for (const auto& C : Cases) {
    std::string S = "junk";
    CmdLineFileWith(C.CmdLine, Lookup, S);
    EXPECT_EQ(S, C.File) << C.CmdLine;
  }
}

// The path keeps its trailing separator, or the drive colon in "C:film.srt". The extension comes
// from the last dot of the name part only, so a dot in a folder ("Sub.s") gives none, a trailing
// dot gives "." and "a.b.srt" gives ".srt".
TEST(FileNameParts, Table) {
  const struct {
    std::string File, Name, Path, Ext;
  } Cases[] = {
      {"C:\\Subs\\film.srt", "film.srt", "C:\\Subs\\", ".srt"},
      {"C:\\Subs\\film", "film", "C:\\Subs\\", ""},
      {"C:\\Sub.s\\film", "film", "C:\\Sub.s\\", ""},
      {"C:\\Subs\\film.", "film.", "C:\\Subs\\", "."},
      {"C:\\Subs\\a.b.srt", "a.b.srt", "C:\\Subs\\", ".srt"},
      {"C:film.srt", "film.srt", "C:", ".srt"},
      {"film.srt", "film.srt", "", ".srt"},
      {"", "", "", ""},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ExtractFileName(C.File), C.Name) << C.File;
    EXPECT_EQ(ExtractFilePath(C.File), C.Path) << C.File;
    EXPECT_EQ(ExtractFileExt(C.File), C.Ext) << C.File;
  }
  // An existing extension is replaced; a name without one gets it appended, despite the dotted
  // folder.
  EXPECT_EQ(ChangeFileExt("C:\\Subs\\film.txt", ".srt"), "C:\\Subs\\film.srt");
  EXPECT_EQ(ChangeFileExt("C:\\Sub.s\\film", ".srt"), "C:\\Sub.s\\film.srt");
}

// The dialog's start for a remembered file: the folder, "\" and the name
// within 259 characters, else the nearest enclosing folder where they fit,
// else one that fits alone and no name.
TEST(FitDialogStart, TheFolderAndNameFitInTheDialogsBuffer) {
  // 3 for "C:\" plus 250 letters plus the separator; with "b.srt" (5) the total is exactly 259,
  // with "bb.srt" it is 260.
  const std::string a250 = "C:\\" + std::string(250, 'a') + "\\";  // 254 with its '\'
  const std::string x200 = "C:\\" + std::string(200, 'x') + "\\";
  // x200 is 204 long and deep 305, so only the folder above can hold a name: 204 + 55 = 259 fits
  // there, and 56 falls back to the root.
  const std::string deep = x200 + std::string(100, 'y') + "\\";
  // d259 fits alone at exactly 259; d260 is one over, so even with no name the start climbs to its
  // 103-character parent.
  const std::string d259 = "C:\\" + std::string(255, 'c') + "\\";                                // 259
  const std::string d260 = "C:\\" + std::string(99, 'p') + "\\" + std::string(156, 'q') + "\\";  // 260
  // Names of 256 and 257 characters: 3 + 256 = 259 fits at the root, while 257 fits under no
  // folder, so the name is dropped and the deepest folder that fits alone is kept.
  const std::string n256(252, 'n'), n257(253, 'n');
  // Cutting a250 to 253 drops its trailing '\', yet "b.srt" still fits at 259 and "bb.srt" does
  // not, so the separator added between them is counted. A share's folders fall back no further
  // than the share root "\\server\share\".
  const struct {
    std::string Dir, Name, WantDir, WantName;
  } Cases[] = {
      {a250, "b.srt", a250, "b.srt"},                                // 259 in all
      {a250, "bb.srt", "C:\\", "bb.srt"},                            // 260: the folder above
      {a250.substr(0, 253), "b.srt", a250.substr(0, 253), "b.srt"},  // its '\' counted
      {a250.substr(0, 253), "bb.srt", "C:\\", "bb.srt"},
      {deep, "film.srt", x200, "film.srt"},
      {deep, std::string(55, 'f'), x200, std::string(55, 'f')},  // 259 in the folder above
      {deep, std::string(56, 'f'), "C:\\", std::string(56, 'f')},
      {"C:\\", n256 + ".srt", "C:\\", n256 + ".srt"},  // 259 at the root
      {a250, n257 + ".srt", a250, ""},                 // fits nowhere: no name
      {d259, n257 + ".srt", d259, ""},
      {d260, n257 + ".srt", "C:\\" + std::string(99, 'p') + "\\", ""},
      {d260, "", "C:\\" + std::string(99, 'p') + "\\", ""},
      {d259, "", d259, ""},
      {"\\\\server\\share\\" + std::string(250, 's') + "\\", "a.srt", "\\\\server\\share\\", "a.srt"},
      {"", std::string(259, 'e'), "", std::string(259, 'e')},
      {"", std::string(260, 'e'), "", ""},
      {"", "", "", ""},
  };
  // Copies are passed because FitDialogStart rewrites both arguments in place; a failure prints
  // the two input lengths.
  for (const auto& c : Cases) {
    std::string dir = c.Dir, name = c.Name;
    FitDialogStart(dir, name);
    EXPECT_EQ(dir, c.WantDir) << c.Dir.size() << " + " << c.Name.size();
    EXPECT_EQ(name, c.WantName) << c.Dir.size() << " + " << c.Name.size();
  }
}
