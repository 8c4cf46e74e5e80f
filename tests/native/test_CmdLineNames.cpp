#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CmdLineNames.h"

// A file system of known entries: path as asked -> name as listed.
class LongPathTest : public ::testing::Test {
 protected:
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
  std::vector<std::string> Asked;

  TPathLookup Lookup() {
    return [this](const std::string& Path, std::string& Name) {
      Asked.push_back(Path);
      const auto It = Entries.find(Path);
      if (It == Entries.end()) return false;
      Name = It->second;
      return true;
    };
  }

  std::string Expand(const std::string& Path) {
    std::string R = "junk";
    ExpandLongPathWith(Path, Lookup(), R);
    return R;
  }
};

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
  EXPECT_EQ(ChangeFileExt("C:\\Subs\\film.txt", ".srt"), "C:\\Subs\\film.srt");
  EXPECT_EQ(ChangeFileExt("C:\\Sub.s\\film", ".srt"), "C:\\Sub.s\\film.srt");
}
