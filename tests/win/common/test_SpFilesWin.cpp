// The folder test every window shares, on real folders of a temporary tree.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "SpFilesWin.h"
#include "Wide.h"

TEST(SpFilesWin, FolderExistsAtAnyDepthAndNeverForAPattern) {
  wchar_t T[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, T), 0u);
  const std::string Root = FromWide(std::wstring(T)) + "CuemendFolderTest";
  std::vector<std::string> Made = {Root};
  // Five levels of 200-letter names put the deepest path far beyond MAX_PATH. FileSysName must
  // therefore give a form CreateDirectoryW accepts at that length.
  for (int i = 0; i < 5; ++i) Made.push_back(Made.back() + "\\" + std::string(200, 'a' + i) + " Папка");
  for (const std::string& D : Made) ASSERT_TRUE(CreateDirectoryW(FileSysName(D).c_str(), nullptr)) << D;
  const std::string Deep = Made.back(), File = Deep + "\\Файл.srt";
  HANDLE H = CreateFileW(FileSysName(File).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(H, INVALID_HANDLE_VALUE);
  CloseHandle(H);
  // Trailing backslashes still name folders; a file, a missing name, an empty name and wildcards
  // never do.
  const struct {
    std::string Name;
    bool Folder;
  } Cases[] = {
      {Root, true},
      {Root + "\\", true},
      {Deep, true},
      {Deep + "\\", true},
      {File, false},
      {Deep + "\\missing", false},
      {"", false},
      // A '?' stands for a letter the code page lacks: it matches nothing.
      {Deep.substr(0, Deep.size() - 1) + "?", false},
      {Root + "\\a*", false},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(FolderExists(C.Name), C.Folder)
        << C.Name.size() << " " << C.Name.substr(C.Name.rfind('\\') + 1);
    // No case is an empty folder: Root and the levels below hold a subfolder, Deep holds the file,
    // and the rest are not folders.
    EXPECT_EQ(IsDirEmpty(C.Name), false) << C.Name.size();
  }
  EXPECT_TRUE(IsFolder(ToWide(Root)));
  EXPECT_FALSE(IsFolder(FileSysName(File)));
  EXPECT_TRUE(DeleteFileW(FileSysName(File).c_str()));
  // With the file gone, the deepest folder is empty.
  EXPECT_TRUE(IsDirEmpty(Deep));
  // Folders are removed deepest first, since RemoveDirectoryW removes only empty ones.
  for (auto D = Made.rbegin(); D != Made.rend(); ++D) EXPECT_TRUE(RemoveDirectoryW(FileSysName(*D).c_str()));
}
