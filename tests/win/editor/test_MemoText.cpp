// The editor's memo reads its text where the control keeps it: what it
// returns must be the control's text after every kind of edit, also when it
// is read inside the control's own change notice.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorFixture.h"

namespace {

class MemoText : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    M = CuemendForm->Memo1.get();
  }
  static std::string Lines(int N) {
    std::string T;
    for (int i = 0; i < N; ++i) T += "строка " + std::to_string(i) + "\r\n";
    return T;
  }
  void TypeChar(wchar_t C) {
    PostMessageW(M->Handle(), WM_CHAR, C, 1);
    Pump();
  }
  TMemo* M = nullptr;
};

TEST_F(MemoText, TheSelectionAtTheEndOfALargeTextAfterEachEdit) {
  const std::string T = Lines(20000) + "Конец\r\n";
  ASSERT_GT(T.size(), 200000u);
  M->SetText(T);
  // The control lends its buffer: these reads are made in place.
  ASSERT_NE(SendMessageW(M->Handle(), EM_GETHANDLE, 0, 0), 0);
  const int N = (int)T.size();
  M->Select(N - 7, N);
  EXPECT_EQ(M->SelText(), "Конец\r\n");
  // Past the end the control keeps the selection inside the text.
  M->Select(N - 2, N + 5);
  EXPECT_EQ(M->SelText(), "\r\n");

  // Text put before it moves it: the control's grown text is what is read.
  M->Select(0, 0);
  M->SetSelText("Начало ");
  const int G = N + 7;
  M->Select(G - 7, G);
  EXPECT_EQ(M->SelText(), "Конец\r\n");
  EXPECT_EQ(M->Text(), "Начало " + T);

  // Typed at the very end, then undone.
  M->Select(G, G);
  TypeChar(L'ы');
  M->Select(G - 7, G + 1);
  EXPECT_EQ(M->SelText(), "Конец\r\nы");
  M->Undo();
  Pump();
  EXPECT_EQ(M->Text(), "Начало " + T);
  M->Select(G - 1, G + 1);
  EXPECT_EQ(M->SelText(), "\n");

  // The whole text selected reads as the whole text.
  M->SelectAll();
  EXPECT_EQ(M->SelText(), "Начало " + T);
  M->Select(5, 5);
  EXPECT_EQ(M->SelText(), "");
}

// The control sends its change notice from inside its own work (typing,
// undo, cut, paste, replacement): a read there must leave it working.
TEST_F(MemoText, ReadsInsideTheChangeNoticeLeaveTheControlWorking) {
  M->SetText("abc\r\ndef");
  Pump();
  std::vector<std::string> Texts, Sels, Copied;
  TNotifyEvent Keep = M->OnChange;
  M->OnChange = [&](TObject* S) {
    Texts.push_back(M->Text());
    Sels.push_back(M->SelText());
    // The control's copy of the same selection, for comparison.
    std::wstring W(GetWindowTextLengthW(M->Handle()) + 1, L'\0');
    W.resize(GetWindowTextW(M->Handle(), &W[0], (int)W.size()));
    DWORD From = 0, To = 0;
    SendMessageW(M->Handle(), EM_GETSEL, (WPARAM)&From, (LPARAM)&To);
    Copied.push_back(FromWide(W.substr(From, To - From)));
    if (Keep) Keep(S);
  };
  M->Select(3, 3);
  TypeChar(L'X');
  M->Undo();
  Pump();
  M->Select(5, 8);
  M->CutToClipboard();
  Pump();
  M->PasteFromClipboard();
  Pump();
  M->Select(0, 1);
  M->SetSelText("Ё");
  Pump();
  M->OnChange = Keep;
  // Undo may tell of its change twice; every notice saw the text of its moment.
  Texts.erase(std::unique(Texts.begin(), Texts.end()), Texts.end());
  EXPECT_EQ(Texts,
            (std::vector<std::string>{"abcX\r\ndef", "abc\r\ndef", "abc\r\n", "abc\r\ndef", "Ёbc\r\ndef"}));
  EXPECT_EQ(Sels, Copied);

  // The control still grows its text and answers for its lines.
  const std::string Big = Lines(30000);
  M->SetText(Big);
  M->Select((int)Big.size(), (int)Big.size());
  TypeChar(L'я');
  EXPECT_EQ(M->Text(), Big + "я");
  EXPECT_EQ(M->Line(29999), "строка 29999");
  EXPECT_EQ(M->Line(30000), "я");
  EXPECT_EQ(M->LineCount(), 30001);
}

// A line's length travels in one WORD of EM_GETLINE: longer lines too come
// back whole, and so do the lines around them.
TEST_F(MemoText, LinesBeyondAWordOfLengthComeBackWhole) {
  for (const size_t Len : {65534u, 65535u, 65536u, 70000u}) {
    std::string Long(Len, 'a');
    Long.replace(Len - 3, 3, "жёЯ");
    M->SetText("первая\r\n" + Long + "\r\nпоследняя");
    EXPECT_EQ(M->LineLength(1), (int)Len) << Len;
    EXPECT_TRUE(M->Line(1) == Long) << Len << ": " << M->Line(1).size();
    EXPECT_EQ(M->Line(0), "первая") << Len;
    EXPECT_EQ(M->Line(2), "последняя") << Len;
  }
}

// The buffer the control lent to the reads is the program's: it is freed
// when the control goes, whichever goes first, the control or its parent.
// What the control holds just after it is handed a buffer of its own again.
struct THandOver {
  HLOCAL Own = nullptr;
  LRESULT Lines = -1, FirstLineLength = -1;
  int TextLength = -1;
};

LRESULT CALLBACK WatchHandOver(HWND H, UINT Msg, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Data) {
  if (Msg == WM_NCDESTROY) {
    // The control's own handling of its last message hands the buffer over.
    const LRESULT R = DefSubclassProc(H, Msg, W, L);
    RemoveWindowSubclass(H, WatchHandOver, 7);
    return R;
  }
  if (Msg != EM_SETHANDLE) return DefSubclassProc(H, Msg, W, L);
  const LRESULT R = DefSubclassProc(H, Msg, W, L);
  auto& T = *reinterpret_cast<THandOver*>(Data);
  T.Own = (HLOCAL)W;
  // None of these lends the buffer again.
  T.Lines = SendMessageW(H, EM_GETLINECOUNT, 0, 0);
  T.FirstLineLength = SendMessageW(H, EM_LINELENGTH, 0, 0);
  T.TextLength = GetWindowTextLengthW(H);
  return R;
}

TEST(MemoBuffer, TheLentBufferIsFreedWithTheControl) {
  for (bool parentFirst : {false, true}) {
    const char* What = parentFirst ? "the parent first" : "the control first";
    auto F = std::make_unique<TForm>("Текст", 300, 200);
    auto P = std::make_unique<TPanel>(F.get(), 0, 0, 300, 200);
    auto M = std::make_unique<TMemo>(P.get(), 0, 0, 300, 200);
    M->SetText(MemoText::Lines(2000));
    EXPECT_EQ(M->Text(), MemoText::Lines(2000));
    HLOCAL Lent = (HLOCAL)SendMessageW(M->Handle(), EM_GETHANDLE, 0, 0);
    ASSERT_NE(Lent, nullptr);
    EXPECT_NE(LocalFlags(Lent), (UINT)LMEM_INVALID_HANDLE);
    ASSERT_EQ(SendMessageW(M->Handle(), EM_GETLINECOUNT, 0, 0), 2001);
    THandOver T;
    ASSERT_TRUE(SetWindowSubclass(M->Handle(), WatchHandOver, 7, reinterpret_cast<DWORD_PTR>(&T)));
    if (parentFirst) P.reset();
    M.reset();
    EXPECT_EQ(LocalFlags(Lent), (UINT)LMEM_INVALID_HANDLE) << What;
    // The control's line layout must fit the empty buffer it is handed: the
    // old layout over it is read past its end.
    ASSERT_NE(T.Own, nullptr) << What;
    EXPECT_EQ(T.TextLength, 0) << What;
    EXPECT_EQ(T.Lines, 1) << What;
    EXPECT_EQ(T.FirstLineLength, 0) << What;
    // ... and the control frees that one itself when it goes.
    EXPECT_EQ(LocalFlags(T.Own), (UINT)LMEM_INVALID_HANDLE) << What;
  }
}

}  // namespace
