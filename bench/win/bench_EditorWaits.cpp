// Times the steps where a person waits on a large text, key press to the
// result painted: "Заменить", F3, a status refresh with a selection, a typed
// character, a whole-text command's read and write, and a start with a long
// stored extension list. Each figure is printed with its ratio to a bare EDIT
// control taking the same text, so that two runs compare in one go. Run it
// under Wine in a throwaway prefix: it writes the editor's settings key.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../SrtGen.h"
#include "ExtDataObj.h"
#include "FindUnit.h"
#include "MyRegistry.h"
#include "ReplUnit.h"
#include "Unit1Win.h"
#include "Wide.h"

namespace {
LARGE_INTEGER Freq;

double Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart * 1000.0 / Freq.QuadPart;
}

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message != WM_QUIT) Application.HandleMessage(m);
}

// The median of Runs timings of Step (each followed by the queue's work).
double Median(int Runs, const std::function<void()>& Step, const std::function<void()>& Between = nullptr) {
  std::vector<double> t;
  for (int i = 0; i < Runs; ++i) {
    if (Between) Between();
    Pump();
    double a = Now();
    Step();
    Pump();
    t.push_back(Now() - a);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

double Bare = 0;  // a bare EDIT control taking the text

void Report(const char* Name, double Ms, double Floor = -1) {
  std::printf("%-44s %8.1f ms  %6.3f x bare EDIT", Name, Ms, Ms / Bare);
  if (Floor >= 0) std::printf("  (bare step %.1f ms)", Floor);
  std::printf("\n");
}

// A top-level window holding one multi-line EDIT as the editor's memo is made.
struct TBareEdit {
  HWND Top = nullptr, Edit = nullptr;
  TBareEdit() {
    Top = CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
    Edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                               ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN,
                           0, 0, 780, 560, Top, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(Edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(Edit, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
  }
  ~TBareEdit() { DestroyWindow(Top); }
};

void StoreExtList(int Count) {
  std::unique_ptr<TRegistry> reg = NewRegistry(RegRootCurrentUser);
  std::unique_ptr<TRegKey> key = reg ? reg->OpenKey(ProgRegKey, true) : nullptr;
  if (!key) return;
  std::string list = ".";
  for (int i = 0; i < Count; ++i) list += "x" + std::to_string(1000 + i) + ".";
  key->WriteString("ExtDataStr", list);
}

// One start to the shown, idle window, closed again.
double StartOnce() {
  double a = Now();
  CreateProgramWindows();
  Pump();
  double t = Now() - a;
  TextModified = false;
  SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  DestroyProgramWindows();
  Pump();
  return t;
}

double MedianStart(int Runs) {
  std::vector<double> t;
  for (int i = 0; i < Runs; ++i) t.push_back(StartOnce());
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

void KeyDown(HWND H, WPARAM Vk) {
  MSG m = {H, WM_KEYDOWN, Vk, (LPARAM)(MapVirtualKeyW((UINT)Vk, MAPVK_VK_TO_VSC) << 16 | 1)};
  Application.HandleMessage(m);
  MSG u = {H, WM_KEYUP, Vk, (LPARAM)(MapVirtualKeyW((UINT)Vk, MAPVK_VK_TO_VSC) << 16 | 0xC0000001)};
  Application.HandleMessage(u);
}
}  // namespace

int main() {
  QueryPerformanceFrequency(&Freq);
  const std::string Text = MakeSrtCorpus(32000, 7);
  const std::wstring WText = ToWide(Text);
  int lines = 0;
  for (char c : Text) lines += c == '\n';
  std::printf("text: %zu bytes, %d lines\n", Text.size(), lines);

  {
    TBareEdit B;
    Bare = Median(5, [&] { SetWindowTextW(B.Edit, WText.c_str()); }, [&] { SetWindowTextW(B.Edit, L""); });
    std::printf("%-44s %8.1f ms\n", "bare EDIT taking the text (WM_SETTEXT)", Bare);
  }
  double bareRepl, bareChar;
  {
    TBareEdit B;
    SetWindowTextW(B.Edit, WText.c_str());
    Pump();
    int at = (int)Text.size() / 2;
    bareRepl = Median(9, [&] {
      SendMessageW(B.Edit, EM_SETSEL, at, at + 6);
      SendMessageW(B.Edit, EM_REPLACESEL, TRUE, (LPARAM)L"ПРИВЕТ");
    });
    bareChar = Median(9, [&] { SendMessageW(B.Edit, WM_CHAR, L'ы', 1); },
                      [&] { SendMessageW(B.Edit, EM_SETSEL, at, at); });
  }

  StoreExtList(0);
  CreateProgramWindows();
  Pump();
  TCuemendForm* F = CuemendForm;
  TMemo* M = F->Memo1.get();
  M->SetText(Text);
  M->Select(0, 0);
  M->SetFocus();
  Pump();

  // "Заменить": each press replaces the selected match and finds the next.
  {
    F->ActionReplExecute(nullptr);
    Pump();
    TReplform* R = Replform;
    R->Edit1->SetText("привет");
    R->Edit2->SetText("ПРИВЕТ");
    R->Button1Click(nullptr);
    Pump();
    Report("\"Заменить\" press", Median(15, [&] { SendMessageW(R->Button2->Handle(), BM_CLICK, 0, 0); }), bareRepl);
    // A refresh with the found text selected, as after a caret key.
    Report("status refresh, selection, replace window", Median(15, [&] { F->SetStatus(); }));
    R->Close();
    Pump();
  }

  // F3 with the find window closed: the next match of its field.
  {
    M->Select(0, 0);
    FindForm->Edit1->SetText("город");
    M->SetFocus();
    Report("F3 (find next)", Median(15, [&] { KeyDown(M->Handle(), VK_F3); }));
    Report("status refresh, selection", Median(15, [&] { F->SetStatus(); }));
  }

  // A typed character: the control's insertion, the change and the status.
  {
    int at = (int)Text.size() / 3;
    Report("typed character", Median(9, [&] { PostMessageW(M->Handle(), WM_CHAR, L'ы', 1); },
                                     [&] { M->Select(at, at); }),
           bareChar);
  }

  // A whole-text command's own reading and writing of the memo.
  {
    std::string got;
    Report("whole text read (Text)", Median(9, [&] { got = M->Text(); }));
    if (got.size() < Text.size()) std::printf("  read only %zu bytes\n", got.size());
    Report("whole text write (SetMemoTextSp)", Median(5, [&] { F->SetMemoTextSp(&Text); }));
    std::string Swapped = Text;
    std::replace(Swapped.begin(), Swapped.end(), ',', '.');
    bool odd = false;
    Report("replace-all read+write", Median(5, [&] {
             Replform->Edit1->SetText(odd ? "ночь" : "НОЧЬ");
             Replform->Edit2->SetText(odd ? "НОЧЬ" : "ночь");
             odd = !odd;
             Replform->Button3Click(nullptr);
             FullUndoText.clear();
           }));
  }
  TextModified = false;
  SendMessageW(F->Handle(), WM_CLOSE, 0, 0);
  Pump();
  DestroyProgramWindows();
  Pump();

  // Start-up: the stock list against 1000 stored extensions.
  {
    StoreExtList(0);
    StartOnce();
    double empty = MedianStart(5);
    StoreExtList(1000);
    double many = MedianStart(5);
    StoreExtList(0);
    std::printf("%-44s %8.1f ms\n", "start-up, stock extension list", empty);
    std::printf("%-44s %8.1f ms  %+6.1f %% over the stock list\n", "start-up, 1000 stored extensions", many,
                (many - empty) * 100 / empty);
  }
  return 0;
}
