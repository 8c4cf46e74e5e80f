// Settings in the prefix's registry: what a close writes, what a start shows.
#include <cstdio>

#include "EditorFixture.h"
#include "GoFrmWin.h"
#include "KeyInput.h"
#include "MainOptWin.h"
#include "MyRegistry.h"
#include "ReplUnit.h"
#include "RegDump.h"
#include "Sp_Procs.h"
#include "Unit1FndErr.h"
#include "Unit1OptionsWin.h"

namespace {
const wchar_t* const kKey = L"SOFTWARE\\Norvane\\Cuemend";

// Type and data bytes of a value ("" when missing), e.g. "4:00020000".
std::string RawValue(const wchar_t* Name) {
  HKEY h;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return "";
  BYTE data[512];
  DWORD type = 0, size = sizeof data;
  LONG r = RegQueryValueExW(h, Name, nullptr, &type, data, &size);
  RegCloseKey(h);
  if (r != ERROR_SUCCESS) return "";
  std::string s = std::to_string(type) + ":";
  char t[4];
  for (DWORD i = 0; i < size; ++i) {
    snprintf(t, sizeof t, "%02X", data[i]);
    s += t;
  }
  return s;
}

// RawValue's text of a DWORD value V.
std::string DwordValue(int32_t V) {
  char t[16];
  snprintf(t, sizeof t, "4:%02X%02X%02X%02X", V & 0xFF, (V >> 8) & 0xFF, (V >> 16) & 0xFF, (V >> 24) & 0xFF);
  return t;
}

// The work area, and whether R lies wholly on it.
RECT WorkArea() {
  RECT wa;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
  return wa;
}
bool OnWorkArea(const RECT& R) {
  const RECT wa = WorkArea();
  return R.left >= wa.left && R.top >= wa.top && R.right <= wa.right && R.bottom <= wa.bottom;
}

void PutDword(const wchar_t* Name, DWORD V) { RegPutRaw(HKEY_CURRENT_USER, kKey, Name, REG_DWORD, &V, 4); }
void PutBin(const wchar_t* Name, const std::string& B) {
  RegPutRaw(HKEY_CURRENT_USER, kKey, Name, REG_BINARY, B.data(), (DWORD)B.size());
}

class OptionsStore : public EditorTest {};
}  // namespace

TEST_F(OptionsStore, FirstCloseWritesEveryValueWithItsDefaultBytes) {
  CloseProgram();
  const std::pair<const wchar_t*, std::string> Want[] = {
      {L"MaxFileSize", "4:00020000"},
      {L"SpMessWin", "3:03"},
      {L"SpMessWinLast", "3:03"},
      {L"AutoConv", "3:00"},
      {L"OP_Edt_GoStr", "3:0100"},
      {L"OP_FErr_DlitVal", "4:F4010000"},
      {L"Panel_Vsbl", "4:01000000"},
      {L"Oper_ind", "4:00000000"},
      {L"SaveLastAdd",
       "1:5F006200650066006F0072006500"
       "0000"},
      {L"FontEdit", "3:080000FF050000FF01000000F3FFFFFF000000000800000000000000"},
      {L"FontNoEdit", "3:080000FF1E0000FF01000000F3FFFFFF000000000800000000000000"},
      {L"FontMess", "3:00008000BDEFFF0001000000F3FFFFFF000000000800000000000000"},
      {L"FontEditName", "1:4C0075006300690064006100200043006F006E0073006F006C0065000000"},
      {L"FormHeight", ""},  // only with "Запоминать позицию"
  };
  for (const auto& W : Want) EXPECT_EQ(RawValue(W.first), W.second) << FromWide(W.first, wcslen(W.first));
  // The pane's height: a twelfth of the screen on a first start.
  char t[16];
  const DWORD pane = GetSystemMetrics(SM_CYSCREEN) / 12;
  snprintf(t, sizeof t, "4:%02X%02X0000", (unsigned)(pane & 0xFF), (unsigned)(pane >> 8));
  EXPECT_EQ(RawValue(L"FormMsPanSize"), t);
}

TEST_F(OptionsStore, ASecondStartShowsTheStoredValues) {
  CloseProgram();
  PutDword(L"OP_FErr_DlitVal", 700);
  PutDword(L"OP_FErr_Symb", 1);
  RegPutStr(HKEY_CURRENT_USER, kKey, L"OP_FErr_Symb_S", L"<b>,♪");
  PutDword(L"OP_FErr_Struct", 0);
  PutDword(L"Op_Norm_Strs", 1);
  PutDword(L"Op_WideT_ms", 0);
  PutDword(L"Oper_ind", 3);
  PutDword(L"Diap_Rem", 1);
  PutDword(L"Diap_Clr", 1);
  PutDword(L"Diap_Values", 0x00050009);
  PutDword(L"MaxFileSize", 1500);
  PutDword(L"SaveLast", 1);
  RegPutStr(HKEY_CURRENT_USER, kKey, L"SaveLastAdd", L"_old");
  PutBin(L"AutoConv", "\x02");
  PutBin(L"SpMessWin", std::string(1, '\0'));
  PutDword(L"FormMsPanSize", 100);
  PutDword(L"Panel_Vsbl", 0);
  PutDword(L"Show_Panel", 0);
  RegPutStr(HKEY_CURRENT_USER, kKey, L"LastOpenFile", L"C:\\кино\\a.srt");
  StartAgain();
  TCuemendForm* F = CuemendForm;
  EXPECT_EQ(F->Edit6->Text(), "700");
  EXPECT_TRUE(F->CheckBox14->Checked());
  EXPECT_EQ(F->Edit14->Text(), "<b>,?");  // no such letter in the code page
  EXPECT_TRUE(F->Edit14->Enabled());
  EXPECT_FALSE(F->CheckBox11->Checked());
  EXPECT_TRUE(F->CheckBox18->Checked());
  EXPECT_FALSE(F->RadioButton1->Checked());
  EXPECT_TRUE(F->RadioButton2->Checked());
  EXPECT_EQ(F->ComboBox1->Item(F->ComboBox1->ItemIndex()), "Поиск ошибок");
  EXPECT_EQ(F->UpDown3->Position(), 5);
  EXPECT_EQ(F->UpDown4->Position(), 9);
  EXPECT_EQ(MaxFileSizeKB, 1500);
  EXPECT_TRUE(MainOptForm1->CheckBox6->Checked());
  EXPECT_EQ(MainOptForm1->Edit3->Text(), "_old");
  EXPECT_EQ(MainOptForm1->GetKonvType(), 2);
  EXPECT_EQ(F->FMessWinMode, 0);
  EXPECT_EQ(F->Panel4->Height(), 100);
  EXPECT_FALSE(F->Panel1->Visible()) << "hidden at the last close, not shown at start";
  EXPECT_EQ(LastOpenFile, "C:\\кино\\a.srt");
  // What came in goes out again unchanged.
  CloseProgram();
  EXPECT_EQ(RawValue(L"Diap_Values"), "4:09000500");
  EXPECT_EQ(RawValue(L"Oper_ind"), "4:03000000");
  EXPECT_EQ(RawValue(L"MaxFileSize"), "4:DC050000");
  EXPECT_EQ(RawValue(L"Panel_Vsbl"), "4:00000000");
}

TEST_F(OptionsStore, WrongTypesFallBackToTheDefaults) {
  CloseProgram();
  RegPutStr(HKEY_CURRENT_USER, kKey, L"MaxFileSize", L"100");
  PutDword(L"SpMessWin", 0);
  PutBin(L"AutoConv", std::string("\x01\x00", 2));
  PutBin(L"OP_FErr_DlitVal", std::string("\x10\x00\x00\x00", 4));
  PutBin(L"FontEdit", std::string(27, '\x11'));
  PutDword(L"FontEditName", 5);
  StartAgain();
  EXPECT_EQ(MaxFileSizeKB, 512);
  EXPECT_EQ(CuemendForm->FMessWinMode, 3);
  EXPECT_EQ(MainOptForm1->GetKonvType(), 0);
  EXPECT_EQ(CuemendForm->Edit6->Text(), "500");
  EXPECT_EQ(FontEditName, "Lucida Console");
  EXPECT_EQ(FontEdit.Height, -13);
  CloseProgram();
  EXPECT_EQ(RawValue(L"MaxFileSize"), "4:00020000");
  EXPECT_EQ(RawValue(L"FontEdit"), "3:080000FF050000FF01000000F3FFFFFF000000000800000000000000");
}

TEST_F(OptionsStore, AMaximisedWindowKeepsItsRestoredBounds) {
  SendMessageW(MainOptForm1->CheckBox1->Handle(), BM_CLICK, 0, 0);
  HWND h = CuemendForm->Handle();
  SetWindowPos(h, nullptr, 40, 30, 700, 500, SWP_NOZORDER);
  ShowWindow(h, SW_MAXIMIZE);
  Pump();
  CloseProgram();
  EXPECT_EQ(RawValue(L"FormLeft"), "4:28000000");
  EXPECT_EQ(RawValue(L"FormTop"), "4:1E000000");
  EXPECT_EQ(RawValue(L"FormWidth"), "4:BC020000");
  EXPECT_EQ(RawValue(L"FormHeight"), "4:F4010000");
  EXPECT_EQ(RawValue(L"FormState"), "4:02000000");
  StartAgain();
  EXPECT_TRUE(IsZoomed(CuemendForm->Handle()));
  WINDOWPLACEMENT p = {sizeof p};
  GetWindowPlacement(CuemendForm->Handle(), &p);
  EXPECT_EQ(p.rcNormalPosition.left, 40);
  EXPECT_EQ(p.rcNormalPosition.right - p.rcNormalPosition.left, 700);
}

TEST_F(OptionsStore, AWindowOffTheScreenComesBack) {
  CloseProgram();
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  PutDword(L"SaveWindow", 1);
  PutDword(L"FormHeight", sh);
  PutDword(L"FormWidth", 400);
  PutDword(L"FormLeft", (DWORD)-300);
  PutDword(L"FormTop", (DWORD)(sh * 2));
  PutDword(L"FormState", 7);
  StartAgain();
  TCuemendForm* F = CuemendForm;
  EXPECT_EQ(F->Height(), (int)(sh / 1.662));
  EXPECT_EQ(F->Width(), 400);
  EXPECT_EQ(F->Left(), (sw - 400) / 2);
  EXPECT_EQ(F->Top(), (sh - (int)(sh / 1.662)) / 2);
  EXPECT_FALSE(IsZoomed(F->Handle()));
  EXPECT_FALSE(IsIconic(F->Handle()));
}

namespace {
// A registry whose settings key cannot be created or written.
class TNoWriteRegistry : public TRegistry {
 public:
  explicit TNoWriteRegistry(std::unique_ptr<TRegistry> Real)
      : TRegistry(Real->RootKey), FReal(std::move(Real)) {}
  std::unique_ptr<TRegKey> OpenKey(const std::string& Path, bool CanCreate) override { return nullptr; }
  std::unique_ptr<TRegKey> OpenKeyReadOnly(const std::string& Path) override {
    return FReal->OpenKeyReadOnly(Path);
  }
  bool KeyExists(const std::string& Path) override { return FReal->KeyExists(Path); }
  bool DeleteKey(const std::string&) override { return false; }
  bool DeleteTree(const std::string&) override { return false; }

 private:
  std::unique_ptr<TRegistry> FReal;
};
}  // namespace

TEST_F(OptionsStore, ASettingsKeyThatCannotBeWrittenIsToldOnceAndTheCloseGoesOn) {
  const std::string dir = TestTempDir("cuemend-opts");
  const std::string path = dir + "keep.srt";
  WriteBytes(path, "1\r\n");
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  CuemendForm->Memo1->SetText("changed");
  TRegistryFactory saved = RegistryFactory;
  RegistryFactory = [saved](uint32_t Root) {
    return std::unique_ptr<TRegistry>(new TNoWriteRegistry(saved(Root)));
  };
  Seam.Answer(mrYes);  // save the text
  Seam.Answer(mrOk);   // the settings could not be written
  SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  RegistryFactory = saved;
  EXPECT_TRUE(CuemendForm->Closed());
  EXPECT_EQ(ReadBytes(path), "changed");
  auto m = Seam.Messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].Text,
            "Не удалось сохранить настройки программы в реестре. Изменённые настройки будут потеряны.");
  EXPECT_EQ(m[1].DlgType, mtError);
}

// The prefix's real permissions on the settings key: granted reading and
// writing but not its security or owner, the key takes the settings at the
// close and the extension list when the options window closes; granted
// reading only, each refusal is told.
TEST_F(OptionsStore, AKeyGrantingReadAndWriteOnlyTakesTheSettingsAndTheList) {
  CloseProgram();  // the key is there, with the defaults
  auto DropList = [] {
    HKEY h;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    RegDeleteValueW(h, L"ExtDataStr");
    RegCloseKey(h);
  };
  DropList();
  StartAgain();
  auto AddAndClose = [&](const char* Ext) {
    TMainOptForm1* F = MainOptForm1;
    F->SetStart();
    F->Show();
    Pump();
    SendMessageW(F->CheckBox6->Handle(), BM_CLICK, 0, 0);  // "Сохранять предыдущий"
    F->Edit1->SetFocus();
    Type(F->Edit1->Handle(), ToWide(Ext));
    SendMessageW(F->Button1->Handle(), BM_CLICK, 0, 0);
    SendMessageW(F->BitBtn1->Handle(), BM_CLICK, 0, 0);
    F->Close();
    Pump();
    F->Hide();
  };
  {
    TRegKeyAccess Limit(HKEY_CURRENT_USER, kKey, KEY_READ | KEY_WRITE);
    ASSERT_TRUE(Limit.Set());
    HKEY h;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &h), ERROR_ACCESS_DENIED);
    AddAndClose("sub");
    EXPECT_EQ(RawValue(L"ExtDataStr"),
              "1:610073007300"
              "2E00"
              "7300720074002E00"
              "7300730061002E00"
              "73007500620000"
              "00");
    CloseProgram();
    EXPECT_TRUE(Seam.Messages().empty());
    EXPECT_EQ(RawValue(L"SaveLast"), "4:01000000");
  }
  StartAgain();
  {
    TRegKeyAccess Limit(HKEY_CURRENT_USER, kKey, KEY_READ);
    ASSERT_TRUE(Limit.Set());
    Seam.Answer(mrOk);
    AddAndClose("idx");
    Seam.Answer(mrOk);
    CloseProgram();
    auto m = Seam.Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(
        m[0].Text,
        "Не удалось сохранить список расширений в реестре. Изменения списка будут потеряны при выходе из "
        "программы.");
    EXPECT_EQ(m[0].DlgType, mtError);
    EXPECT_EQ(m[1].Text,
              "Не удалось сохранить настройки программы в реестре. Изменённые настройки будут потеряны.");
    EXPECT_EQ(RawValue(L"SaveLast"), "4:01000000") << "the click turned it off again; the key refused that";
  }
  EXPECT_EQ(RawValue(L"ExtDataStr"),
            "1:610073007300"
            "2E00"
            "7300720074002E00"
            "7300730061002E00"
            "73007500620000"
            "00");
  DropList();
}

TEST_F(OptionsStore, TheReplaceWindowsTextsComeBackAndBlanksAreStoredEmpty) {
  CloseProgram();
  RegPutStr(HKEY_CURRENT_USER, kKey, L"Repl_What", L"кот");
  RegPutStr(HKEY_CURRENT_USER, kKey, L"Repl_With", L"   ");
  RegPutStr(HKEY_CURRENT_USER, kKey, L"Repl_MemWhat", L"a");
  RegPutStr(HKEY_CURRENT_USER, kKey, L"Repl_MemWith", L"b");
  StartAgain();
  EXPECT_EQ(Replform->Edit1->Text(), "кот");
  EXPECT_EQ(Replform->Edit2->Text(), "");
  EXPECT_EQ(ReplMemWhat, "a");
  EXPECT_EQ(ReplMemWith, "b");
  Replform->Edit2->SetText(" \t ");
  ReplMemWhat = "  ";
  CloseProgram();
  EXPECT_EQ(RawValue(L"Repl_What"),
            "1:3A043E044204"
            "0000");
  EXPECT_EQ(RawValue(L"Repl_With"), "1:0000");
  EXPECT_EQ(RawValue(L"Repl_MemWhat"), "1:0000");
  EXPECT_EQ(RawValue(L"Repl_MemWith"), "1:62000000");
}

// The go-to window and the editing box: a second start shows what the last
// one kept, a go-to place stored off the screen opens on it, and a close
// writes it all back.
TEST_F(OptionsStore, TheGoToWindowAndTheEditingBoxComeBack) {
  CloseProgram();
  PutDword(L"GoFrm_FLeft", 5000);
  PutDword(L"GoFrm_FTop", 5000);
  PutDword(L"GoFrm_AutoClose", 1);
  PutDword(L"GoFrm_CanText", 1);
  PutDword(L"GoFrm_ErrMess", 0);
  PutDword(L"GoFrm_Win", 7);  // any non-zero number is on
  PutDword(L"GoFrm_Pos", 12);
  PutDword(L"GoFrm_BlcStr", 7);
  PutDword(L"GoFrm_NearT", 1);
  PutDword(L"GoFrm_UseSec", 1);
  PutDword(L"GoFrm_Time", 3723000);  // 1:02:03
  RegPutStr(HKEY_CURRENT_USER, kKey, L"Op_Edt_Sfnd", L"  кот ");
  RegPutStr(HKEY_CURRENT_USER, kKey, L"Op_Edt_Srep", L"пёс");
  PutDword(L"Op_Edt_GoVisbl", 0);
  PutBin(L"OP_Edt_GoStr", std::string("\x05\x00", 2));
  PutBin(L"OP_Edt_GoBlc", std::string("\x03\x00", 2));
  PutDword(L"OP_Edt_Time", 61000);
  PutDword(L"OP_Edt_UseSec", 1);
  PutDword(L"OP_Edt_NearT", 1);
  PutDword(L"OP_Edt_ErrMess", 0);
  StartAgain();
  TCuemendForm* F = CuemendForm;
  // Nothing of the go-to window shows at start, stay-on-top or not.
  EXPECT_FALSE(GoForm->Visible());
  EXPECT_TRUE(GoForm->CheckBox2->Checked());
  EXPECT_TRUE(GoForm->CheckBox3->Checked());
  EXPECT_FALSE(GoForm->CheckBox5->Checked());
  EXPECT_TRUE(GoForm->CheckBox4->Checked());
  EXPECT_EQ(GoForm->Edit1->Text(), "12");
  EXPECT_EQ(GoForm->Edit17->Text(), "7");
  EXPECT_TRUE(GoForm->CheckBox1->Checked());
  EXPECT_TRUE(GoForm->CheckBox6->Checked());
  EXPECT_EQ(TimeToMs(false, GoForm->DateTimePicker1->Time()), 3723000);
  EXPECT_EQ(F->Edit9->Text(), "  кот ");
  EXPECT_EQ(F->Edit10->Text(), "пёс");
  EXPECT_FALSE(F->Button16->Visible());
  EXPECT_TRUE(F->Button17->Visible());
  EXPECT_FALSE(F->Edit11->Visible());
  EXPECT_EQ(F->Edit11->Text(), "5");
  EXPECT_EQ(F->Edit17->Text(), "3");
  EXPECT_EQ(TimeToMs(false, F->DateTimePicker1->Time()), 61000);
  EXPECT_TRUE(F->CheckBox6->Checked());
  EXPECT_TRUE(F->CheckBox7->Checked());
  EXPECT_FALSE(F->CheckBox10->Checked());

  // Ctrl+G opens it stay-on-top, pulled back onto the screen, the caption
  // with the seconds.
  F->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n");
  F->Memo1->SetFocus();
  {
    THeldKey ctrl(VK_CONTROL);
    PressKey('G');
  }
  ASSERT_TRUE(GoForm->Visible());
  EXPECT_FALSE(GoForm->Modal());
  RECT shown;
  GetWindowRect(GoForm->Handle(), &shown);
  EXPECT_TRUE(OnWorkArea(shown)) << shown.left << "," << shown.top << " " << shown.right << ","
                                 << shown.bottom;
  EXPECT_GT(shown.left, 0);
  EXPECT_GT(shown.top, 0);
  EXPECT_EQ(GoForm->GroupBox4->Text(), "Время: 1:02:03");

  CloseProgram();
  EXPECT_EQ(RawValue(L"GoFrm_FLeft"), DwordValue(shown.left));
  EXPECT_EQ(RawValue(L"GoFrm_FTop"), DwordValue(shown.top));
  const std::pair<const wchar_t*, std::string> Want[] = {
      {L"GoFrm_AutoClose", "4:01000000"},
      {L"GoFrm_CanText", "4:01000000"},
      {L"GoFrm_ErrMess", "4:00000000"},
      {L"GoFrm_Win", "4:01000000"},
      {L"GoFrm_Pos", "4:0C000000"},
      {L"GoFrm_BlcStr", "4:07000000"},
      {L"GoFrm_Time", "4:F8CE3800"},
      {L"Op_Edt_Sfnd",
       "1:200020003A043E0442042000"
       "0000"},
      {L"Op_Edt_Srep",
       "1:3F0451044104"
       "0000"},
      {L"Op_Edt_GoVisbl", "4:00000000"},
      {L"OP_Edt_GoStr", "3:0500"},
      {L"OP_Edt_GoBlc", "3:0300"},
      {L"OP_Edt_Time", "4:48EE0000"},
      {L"OP_Edt_UseSec", "4:01000000"},
      {L"OP_Edt_NearT", "4:01000000"},
      {L"OP_Edt_ErrMess", "4:00000000"},
  };
  for (const auto& V : Want) EXPECT_EQ(RawValue(V.first), V.second) << FromWide(V.first, wcslen(V.first));
}

// The go-to fields and the block range reach every line and block of a long
// text, and so do their stored numbers: a four-byte value whole, a two-byte
// one (or a half of the range's value) up to what it can hold.
TEST_F(OptionsStore, LineAndBlockNumbersBeyondSixteenBitsComeBack) {
  CloseProgram();
  PutDword(L"GoFrm_Pos", 40000);
  PutDword(L"GoFrm_BlcStr", 123456);
  PutBin(L"OP_Edt_GoStr", std::string("\x40\x9C", 2));  // 40000
  PutBin(L"OP_Edt_GoBlc", std::string("\xFF\xFF", 2));  // 65535
  PutDword(L"Diap_Rem", 1);
  PutDword(L"Diap_Values", 0x9C407530);  // 40000 to 30000: the start half is unsigned
  StartAgain();
  TCuemendForm* F = CuemendForm;
  EXPECT_EQ(GoForm->Edit1->Text(), "40000");
  EXPECT_EQ(GoForm->Edit17->Text(), "123456");
  EXPECT_EQ(F->Edit11->Text(), "40000");
  EXPECT_EQ(F->Edit17->Text(), "65535");
  EXPECT_EQ(F->Edit3->Text(), "40000");
  EXPECT_EQ(F->Edit4->Text(), "30000");
  CloseProgram();
  EXPECT_EQ(RawValue(L"GoFrm_Pos"), DwordValue(40000));
  EXPECT_EQ(RawValue(L"GoFrm_BlcStr"), DwordValue(123456));
  EXPECT_EQ(RawValue(L"OP_Edt_GoStr"), "3:409C");
  EXPECT_EQ(RawValue(L"OP_Edt_GoBlc"), "3:FFFF");
  EXPECT_EQ(RawValue(L"Diap_Values"), "4:3075409C");

  // A number past what its place holds is stored as the last one it can.
  struct TRange {
    int32_t Start, End;
    const char* Stored;
    const char* BackStart;
    const char* BackEnd;
  };
  const TRange Ranges[] = {
      {35000, 36000, "4:FF7FB888", "35000", "32767"},
      {70000, 2147483647, "4:FF7FFFFF", "65535", "32767"},
  };
  for (const TRange& R : Ranges) {
    SCOPED_TRACE(R.Stored);
    StartAgain();
    F = CuemendForm;
    F->UpDown7->SetPosition(70000);
    ASSERT_EQ(F->Edit11->Text(), "70000");
    F->UpDown3->SetPosition(R.Start);
    F->UpDown4->SetPosition(R.End);
    ASSERT_EQ(F->Edit3->Text(), std::to_string(R.Start));
    ASSERT_EQ(F->Edit4->Text(), std::to_string(R.End));
    CloseProgram();
    EXPECT_EQ(RawValue(L"OP_Edt_GoStr"), "3:FFFF");
    EXPECT_EQ(RawValue(L"Diap_Values"), R.Stored);
    StartAgain();
    EXPECT_EQ(CuemendForm->Edit3->Text(), R.BackStart);
    EXPECT_EQ(CuemendForm->Edit4->Text(), R.BackEnd);
  }
}

// A go-to place stored off the work area (a larger or another screen) comes
// back wholly onto it at start, and a close keeps that place.
TEST_F(OptionsStore, AGoToPlaceOffTheWorkAreaComesBackOntoIt) {
  RECT r;
  GetWindowRect(GoForm->Handle(), &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const RECT wa = WorkArea();
  struct TCase {
    const char* What;
    int32_t Left, Top;
    bool KeepPlace;  // "Окно"
    bool Open;       // Ctrl+G before the close
    int32_t WantLeft, WantTop;
  } cases[] = {
      {"far above and left", -3000, -3000, true, true, wa.left, wa.top},
      {"three quarters out on the left", -(w * 3 / 4), wa.top + 40, true, true, wa.left, wa.top + 40},
      {"far below and right, never opened", 5000, 5000, true, false, wa.right - w, wa.bottom - h},
      {"far below and right, \"Окно\" off", 5000, 5000, false, false, wa.right - w, wa.bottom - h},
  };
  for (const TCase& c : cases) {
    CloseProgram();
    PutDword(L"GoFrm_FLeft", (DWORD)c.Left);
    PutDword(L"GoFrm_FTop", (DWORD)c.Top);
    PutDword(L"GoFrm_Win", c.KeepPlace);
    PutDword(L"GoFrm_CanText", 1);
    StartAgain();
    TCuemendForm* F = CuemendForm;
    EXPECT_EQ(GoForm->Left(), c.WantLeft) << c.What;
    EXPECT_EQ(GoForm->Top(), c.WantTop) << c.What;
    if (c.Open) {
      F->Memo1->SetText("a\r\nb\r\n");
      F->Memo1->SetFocus();
      {
        THeldKey ctrl(VK_CONTROL);
        PressKey('G');
      }
      ASSERT_TRUE(GoForm->Visible()) << c.What;
      RECT shown;
      GetWindowRect(GoForm->Handle(), &shown);
      EXPECT_TRUE(OnWorkArea(shown)) << c.What;
      EXPECT_EQ(shown.left, c.WantLeft) << c.What;
      EXPECT_EQ(shown.top, c.WantTop) << c.What;
    }
    CloseProgram();
    EXPECT_EQ(RawValue(L"GoFrm_FLeft"), DwordValue(c.WantLeft)) << c.What;
    EXPECT_EQ(RawValue(L"GoFrm_FTop"), DwordValue(c.WantTop)) << c.What;
    StartAgain();
  }
}

// A first start: the go-to window keeps its design place and writes it, the
// editing box writes its defaults.
TEST_F(OptionsStore, AFirstCloseWritesTheGoToPlaceAndTheEditingBoxDefaults) {
  const int L = GoForm->Left(), T = GoForm->Top();
  CloseProgram();
  char t[16];
  snprintf(t, sizeof t, "4:%02X%02X%02X%02X", L & 0xFF, (L >> 8) & 0xFF, (L >> 16) & 0xFF, (L >> 24) & 0xFF);
  EXPECT_EQ(RawValue(L"GoFrm_FLeft"), t);
  snprintf(t, sizeof t, "4:%02X%02X%02X%02X", T & 0xFF, (T >> 8) & 0xFF, (T >> 16) & 0xFF, (T >> 24) & 0xFF);
  EXPECT_EQ(RawValue(L"GoFrm_FTop"), t);
  const std::pair<const wchar_t*, std::string> Want[] = {
      {L"GoFrm_ErrMess", "4:01000000"}, {L"GoFrm_Pos", "4:01000000"},  // the line field starts at 1
      {L"GoFrm_Time", "4:00000000"},    {L"Op_Edt_Sfnd", "1:0000"},   {L"Op_Edt_GoVisbl", "4:01000000"},
      {L"OP_Edt_GoStr", "3:0100"},      {L"OP_Edt_GoBlc", "3:0000"},  {L"OP_Edt_ErrMess", "4:01000000"},
  };
  for (const auto& V : Want) EXPECT_EQ(RawValue(V.first), V.second) << FromWide(V.first, wcslen(V.first));
}

// Whatever operation was shown at the last close, the block range of the
// timing operations comes back in one row inside the panel, laid out alike.
TEST_F(OptionsStore, TheBlockRangeKeepsItsRowWhicheverOperationWasShownLast) {
  std::vector<RECT> First;
  for (int Op = 0; Op <= 6; ++Op) {
    SCOPED_TRACE("stored operation " + std::to_string(Op));
    CuemendForm->SetOpPanelVisible(true);
    CuemendForm->SetOperatePanel(Op, "");
    Restart();
    TCuemendForm* F = CuemendForm;
    ASSERT_TRUE(F->Panel1->Visible());
    // Chosen as a person does: the list opened from the keyboard's focus.
    F->ComboBox1->SetFocus();
    Pump();
    SendMessageW(F->ComboBox1->Handle(), CB_SETCURSEL, 4, 0);
    SendMessageW(GetParent(F->ComboBox1->Handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(F->ComboBox1->Handle()), CBN_SELCHANGE),
                 (LPARAM)F->ComboBox1->Handle());
    Pump();
    ASSERT_EQ(F->ComboBox1->Item(F->ComboBox1->ItemIndex()), "Смещение тайминга");
    ASSERT_TRUE(F->GroupBox1->Visible());
    RECT Panel;
    GetWindowRect(F->Panel1->Handle(), &Panel);
    TWinControl* Row[] = {F->Label3.get(), F->Edit3.get(), F->UpDown3.get(),
                          F->Label4.get(), F->Edit4.get(), F->UpDown4.get()};
    std::vector<RECT> Rects;
    for (TWinControl* C : Row) {
      RECT R, X;
      GetWindowRect(C->Handle(), &R);
      Rects.push_back(R);
      EXPECT_TRUE(C->Visible()) << C->Name;
      EXPECT_TRUE(IntersectRect(&X, &R, &Panel) && EqualRect(&X, &R)) << C->Name << " passes the panel";
    }
    for (size_t i = 1; i < Rects.size(); ++i) {
      // One row: each control right of the one before, sharing its height band.
      EXPECT_GE(Rects[i].left, Rects[i - 1].right - 1) << Row[i]->Name;
      EXPECT_LT(Rects[i].top, Rects[i - 1].bottom) << Row[i]->Name;
      EXPECT_GT(Rects[i].bottom, Rects[i - 1].top) << Row[i]->Name;
    }
    RECT Box;
    GetWindowRect(F->GroupBox1->Handle(), &Box);
    EXPECT_GE(Box.top, Rects[1].bottom) << "the shift box lies below the range";
    if (First.empty()) First = Rects;
    for (size_t i = 0; i < Rects.size(); ++i)
      EXPECT_TRUE(EqualRect(&Rects[i], &First[i])) << Row[i]->Name << " is laid out otherwise";
    F->ComboBox1->Tag = -2;
  }
}

// Each error-search criterion comes back as stored, and its value control
// is enabled exactly while its box is checked: at a first start, where no
// box changes and only the load's own click sets them, and with every
// criterion stored the other way. What came in goes out unchanged.
TEST_F(OptionsStore, EachErrorSearchCriterionComesBackWithItsValueFollowingItsBox) {
  typedef TCheckBox* (*TBoxOf)(TCuemendForm*);
  typedef TWinControl* (*TEditOf)(TCuemendForm*);
  const struct {
    const wchar_t *Check, *Value;
    bool Default;
    const char* DefaultText;
    DWORD Stored;  // a number stored the other way; none for the text
    TBoxOf Box;
    TEditOf Edit;
  } Rows[] = {
      {L"OP_FErr_Dlit", L"OP_FErr_DlitVal", true, "500", 700,
       [](TCuemendForm* F) { return F->CheckBox4.get(); },
       [](TCuemendForm* F) -> TWinControl* { return F->Edit6.get(); }},
      {L"OP_FErr_DlitBig", L"OP_FErr_DlitBigV", false, "20", 30,
       [](TCuemendForm* F) { return F->CheckBox12.get(); },
       [](TCuemendForm* F) -> TWinControl* { return F->Edit15.get(); }},
      {L"OP_FErr_CrosT", nullptr, true, nullptr, 0, [](TCuemendForm* F) { return F->CheckBox5.get(); },
       nullptr},
      {L"OP_FErr_StrNum", L"OP_FErr_StrNumVal", false, "2", 3,
       [](TCuemendForm* F) { return F->CheckBox9.get(); },
       [](TCuemendForm* F) -> TWinControl* { return F->Edit13.get(); }},
      {L"OP_FErr_Symb", L"OP_FErr_Symb_S", false, "[,],{,},<i>,/,\\", 0,
       [](TCuemendForm* F) { return F->CheckBox14.get(); },
       [](TCuemendForm* F) -> TWinControl* { return F->Edit14.get(); }},
      {L"OP_FErr_Struct", nullptr, true, nullptr, 0, [](TCuemendForm* F) { return F->CheckBox11.get(); },
       nullptr},
      {L"OP_FErr_EBlc", nullptr, false, nullptr, 0, [](TCuemendForm* F) { return F->CheckBox15.get(); },
       nullptr},
      {L"OP_FErr_CrosB", nullptr, false, nullptr, 0, [](TCuemendForm* F) { return F->CheckBox16.get(); },
       nullptr},
  };
  for (const bool Stored : {false, true}) {
    SCOPED_TRACE(Stored ? "stored the other way" : "first start");
    if (Stored) {
      CloseProgram();
      for (const auto& R : Rows) {
        PutDword(R.Check, R.Default ? 0 : 1);
        if (R.Stored) PutDword(R.Value, R.Stored);
      }
      RegPutStr(HKEY_CURRENT_USER, kKey, L"OP_FErr_Symb_S", L"<b>");
      StartAgain();
    }
    for (const auto& R : Rows) {
      SCOPED_TRACE(R.Box(CuemendForm)->Name);
      const bool On = R.Default != Stored;
      EXPECT_EQ(R.Box(CuemendForm)->Checked(), On);
      if (!R.Edit) continue;
      TWinControl* E = R.Edit(CuemendForm);
      EXPECT_EQ(E->Enabled(), On);
      const std::string Text = !Stored ? R.DefaultText : R.Stored ? std::to_string(R.Stored) : "<b>";
      EXPECT_EQ(E->Text(), Text);
    }
    EXPECT_EQ(CuemendForm->UpDown6->Enabled(), CuemendForm->CheckBox4->Checked());
    EXPECT_EQ(CuemendForm->UpDown13->Enabled(), CuemendForm->CheckBox12->Checked());
    EXPECT_EQ(CuemendForm->UpDown12->Enabled(), CuemendForm->CheckBox9->Checked());
  }
  CloseProgram();
  for (const auto& R : Rows) {
    EXPECT_EQ(RawValue(R.Check), DwordValue(R.Default ? 0 : 1)) << R.Check;
    if (R.Stored) {
      EXPECT_EQ(RawValue(R.Value), DwordValue(static_cast<int32_t>(R.Stored)));
    }
  }
  EXPECT_EQ(RawValue(L"OP_FErr_Symb_S"), "1:3C0062003E000000");
}

// Every stored value is either bound to its control or variable or set by
// hand, never both; the bindings keep the table's order, which is the order
// a start sets them in; and each names a control the started windows have.
TEST_F(OptionsStore, EveryValueIsBoundToAControlThatExistsOrSetByHand) {
  const TTableRows<TOptDef> Table = OptionTable();
  const TTableRows<TOptBinding> Bound = OptionBindings();
  const TTableRows<TOptField> Hand = HandSetOptions();
  EXPECT_EQ(Bound.size() + Hand.size(), Table.size());
  std::vector<size_t> BoundRows;
  for (size_t Row = 0; Row < Table.size(); ++Row) {
    size_t Binds = 0, ByHand = 0;
    for (const TOptBinding& B : Bound)
      if (B.Field() == Table[Row].Field) ++Binds;
    for (const TOptField& F : Hand)
      if (F == Table[Row].Field) ++ByHand;
    EXPECT_EQ(Binds + ByHand, 1u) << Table[Row].Name << ": bound " << Binds << ", by hand " << ByHand;
    EXPECT_EQ(OptionBinding(Table[Row].Field) != nullptr, Binds != 0) << Table[Row].Name;
    if (Binds) BoundRows.push_back(Row);
  }
  ASSERT_EQ(BoundRows.size(), Bound.size());
  for (size_t i = 0; i < Bound.size(); ++i) {
    const char* Name = Table[BoundRows[i]].Name;
    EXPECT_TRUE(Bound[i].Field() == Table[BoundRows[i]].Field)
        << "binding " << i << " is out of order at " << Name;
    const bool Exists = std::visit(
        [](auto P) {
          if constexpr (std::is_pointer_v<decltype(P.Place)> &&
                        !std::is_function_v<std::remove_pointer_t<decltype(P.Place)>>)
            return P.Place != nullptr;
          else
            return P.Place(*CuemendForm) != nullptr;
        },
        Bound[i].Place);
    EXPECT_TRUE(Exists) << Name;
  }
}

// The tables of fixed rows lie in read-only pages, whole: a stray store
// through a bad pointer faults at its writer instead of changing a setting.
TEST(ConstantTables, LieInReadOnlyPages) {
  const struct {
    const char* Name;
    const void* First;
    size_t Size;
  } Tables[] = {
      {"options", OptionTable().begin(), OptionTable().size() * sizeof(TOptDef)},
      {"bindings", OptionBindings().begin(), OptionBindings().size() * sizeof(TOptBinding)},
      {"set by hand", HandSetOptions().begin(), HandSetOptions().size() * sizeof(TOptField)},
      {"error-search criteria", FindErrCriteria, sizeof FindErrCriteria},
  };
  for (const auto& T : Tables) {
    MEMORY_BASIC_INFORMATION M = {};
    ASSERT_EQ(VirtualQuery(T.First, &M, sizeof M), sizeof M) << T.Name;
    EXPECT_EQ(M.Protect, static_cast<DWORD>(PAGE_READONLY)) << T.Name;
    EXPECT_EQ(M.State, static_cast<DWORD>(MEM_COMMIT)) << T.Name;
    EXPECT_LE(static_cast<const char*>(T.First) + T.Size,
              static_cast<const char*>(M.BaseAddress) + M.RegionSize)
        << T.Name << " runs past its region";
  }
}

// The keeper the suite puts around the person's own settings, on a key of
// its own: what a close writes is gone afterwards, what was there is back
// value for value, a key that was missing is missing again, and a copy left
// by a run that died is given back before anything else.
TEST(SettingsKeeper, GivesBackExactlyWhatWasThere) {
  const std::wstring key = L"SOFTWARE\\Norvane keeper test", aside = key + L", aside";
  // The key in another root than its copy, as the associations are kept.
  RegWipe(HKEY_LOCAL_MACHINE, key);
  RegWipe(HKEY_CURRENT_USER, aside);
  RegPutStr(HKEY_LOCAL_MACHINE, key, L"LastOpenFile", L"C:\\кино\\a.srt");
  DWORD one = 1;
  RegPutRaw(HKEY_LOCAL_MACHINE, key, L"Max", REG_DWORD, &one, 4);
  RegPutRaw(HKEY_LOCAL_MACHINE, key, L"Font", REG_BINARY, "\x01\x00\x7F", 3);
  RegPutStr(HKEY_LOCAL_MACHINE, key + L"\\LastExt\\.ass", L"", L"assfile");
  const std::string before = RegDumpTree(HKEY_LOCAL_MACHINE, key);
  ASSERT_NE(before, "");
  auto change = [&] {
    RegPutStr(HKEY_LOCAL_MACHINE, key, L"LastOpenFile", L"C:\\other.srt");
    RegPutStr(HKEY_LOCAL_MACHINE, key, L"New", L"x");
    RegWipe(HKEY_LOCAL_MACHINE, key + L"\\LastExt");
    ASSERT_NE(RegDumpTree(HKEY_LOCAL_MACHINE, key), before);
  };

  TKeyKeeper keeper(HKEY_LOCAL_MACHINE, key, aside);
  EXPECT_EQ(keeper.Dump(), before);
  keeper.Keep();
  EXPECT_TRUE(RegHas(HKEY_CURRENT_USER, aside));
  change();
  keeper.GiveBack();
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, key), before);
  EXPECT_FALSE(RegHas(HKEY_CURRENT_USER, aside));

  // A run that died after changing the key: the next one starts by giving back.
  keeper.Keep();
  change();
  TKeyKeeper next(HKEY_LOCAL_MACHINE, key, aside);
  next.Keep();
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, key), before);
  change();
  next.GiveBack();
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, key), before);

  RegWipe(HKEY_LOCAL_MACHINE, key);
  keeper.Keep();
  RegPutStr(HKEY_LOCAL_MACHINE, key, L"New", L"x");
  keeper.GiveBack();
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, key));
  EXPECT_FALSE(RegHas(HKEY_CURRENT_USER, aside));
}
