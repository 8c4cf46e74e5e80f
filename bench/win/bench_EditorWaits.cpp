// Times the steps where a person waits on a large text, key press to the
// result painted: "Заменить", F3, a status refresh with a selection, a typed
// character, a whole-text command's read and write, and a start with a long
// stored extension list. Each figure is printed with its ratio to a bare EDIT
// control taking the same text, so that two runs compare in one go. Run it
// under Wine in a throwaway prefix: it writes the editor's settings key.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "SrtGen.h"
#include "ExtDataObj.h"
#include "ExtDataStart.h"
#include "MainOptWin.h"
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

double Bare = 0;  // a bare EDIT control taking the text

// The time the memo's control spends in its own work, the program's answer
// to its change notices taken off: the rest of a step is the program's own.
double CtlMs = 0, NoticeMs = 0;
int CtlDepth = 0;
LRESULT CALLBACK CtlHook(HWND H, UINT Msg, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR) {
  if (CtlDepth++ > 0) {
    LRESULT r = DefSubclassProc(H, Msg, W, L);
    --CtlDepth;
    return r;
  }
  double a = Now(), n = NoticeMs;
  LRESULT r = DefSubclassProc(H, Msg, W, L);
  CtlMs += Now() - a - (NoticeMs - n);
  --CtlDepth;
  return r;
}
double OwnMs = 0;  // the last Median's program part

void Report(const char* Name, double Ms, double Floor = -1);

// The median of Runs timings of Step (each followed by the queue's work).
double Median(int Runs, const std::function<void()>& Step, const std::function<void()>& Between = nullptr) {
  std::vector<double> t, own;
  for (int i = 0; i < Runs; ++i) {
    if (Between) Between();
    Pump();
    CtlMs = 0;
    double a = Now();
    Step();
    Pump();
    t.push_back(Now() - a);
    own.push_back(t.back() - CtlMs);
  }
  std::sort(t.begin(), t.end());
  std::sort(own.begin(), own.end());
  OwnMs = own[own.size() / 2];
  return t[t.size() / 2];
}

void Report(const char* Name, double Ms, double Floor) {
  std::printf("%-44s %8.1f ms  %6.3f x bare EDIT  own %.1f ms", Name, Ms, Ms / Bare, OwnMs);
  if (Floor >= 0) std::printf("  (bare step %.1f ms)", Floor);
  std::printf("\n");
}

// A top-level window holding one multi-line EDIT made as the editor's memo
// is, with its font and size.
struct TBareEdit {
  HWND Top = nullptr, Edit = nullptr;
  explicit TBareEdit(TMemo* Like) {
    RECT r;
    GetClientRect(Like->Handle(), &r);
    Top = CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, r.right + 40,
                          r.bottom + 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                           GetWindowLongW(Like->Handle(), GWL_STYLE) & ~WS_TABSTOP, 0, 0, r.right + 4,
                           r.bottom + 4, Top, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(Edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(Edit, WM_SETFONT, SendMessageW(Like->Handle(), WM_GETFONT, 0, 0), TRUE);
  }
  ~TBareEdit() { DestroyWindow(Top); }
};

// Count < 0: none stored (the stock list).
void StoreExtList(int Count) {
  std::unique_ptr<TRegistry> reg = NewRegistry(RegRootCurrentUser);
  std::unique_ptr<TRegKey> key = reg ? reg->OpenKey(ProgRegKey, true) : nullptr;
  if (!key) return;
  if (Count < 0) {
    key->DeleteValue("ExtDataStr");
    return;
  }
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

int main(int argc, char** argv) {
  QueryPerformanceFrequency(&Freq);
  // "startup": the start-up part alone.
  const bool TextPart = argc < 2 || std::string(argv[1]) != "startup";
  // A number instead: the text's blocks.
  const int Blocks = argc >= 2 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 32000;
  const std::string Text = MakeSrtCorpus(Blocks, 7);
  const std::wstring WText = ToWide(Text);
  int lines = 0;
  for (char c : Text) lines += c == '\n';
  std::printf("text: %zu bytes, %d lines\n", Text.size(), lines);

  if (TextPart) {
    StoreExtList(0);
    CreateProgramWindows();
    Pump();
    TCuemendForm* F = CuemendForm;
    TMemo* M = F->Memo1.get();

    std::string Swapped = Text;
    for (size_t i = Swapped.find("ночь"); i != std::string::npos; i = Swapped.find("ночь", i + 4))
      Swapped.replace(i, 4, "НОЧЬ");
    const std::wstring WSwapped = ToWide(Swapped);
    double bareRepl, bareChar, bareAll;
    {
      TBareEdit B(M);
      Bare = Median(
          3, [&] { SetWindowTextW(B.Edit, WText.c_str()); }, [&] { SetWindowTextW(B.Edit, L""); });
      std::printf("%-44s %8.1f ms\n", "bare EDIT taking the text (WM_SETTEXT)", Bare);
      int at = (int)Text.size() / 2;
      bareRepl = Median(9, [&] {
        SendMessageW(B.Edit, EM_SETSEL, at, at + 6);
        SendMessageW(B.Edit, EM_REPLACESEL, TRUE, (LPARAM)L"ПРИВЕТ");
      });
      bareChar = Median(
          9, [&] { SendMessageW(B.Edit, WM_CHAR, L'ы', 1); },
          [&] { SendMessageW(B.Edit, EM_SETSEL, at, at); });
      bool odd = false;
      bareAll = Median(3, [&] {
        SendMessageW(B.Edit, EM_SETSEL, 0, -1);
        SendMessageW(B.Edit, EM_REPLACESEL, TRUE, (LPARAM)(odd ? WText : WSwapped).c_str());
        odd = !odd;
      });
    }

    SetWindowSubclass(M->Handle(), CtlHook, 7, 0);
    // The program's answer to the control's change notice is its own work.
    TNotifyEvent KeepChange = M->OnChange;
    M->OnChange = [&](TObject* S) {
      int d = CtlDepth;
      CtlDepth = 0;
      double a = Now();
      KeepChange(S);
      NoticeMs += Now() - a;
      CtlDepth = d;
    };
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
      Report("replace press (Button2)",
             Median(15, [&] { SendMessageW(R->Button2->Handle(), BM_CLICK, 0, 0); }), bareRepl);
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

    // A caret key in the middle of the text: its release refreshes the
    // status, with the line copy stale (after a change) and current.
    {
      const int at = (int)Text.size() / 2;
      M->Select(at, at);
      M->SetFocus();
      Report("caret key, line copy stale",
             Median(
                 15, [&] { KeyDown(M->Handle(), VK_DOWN); }, [] { TextWork.MarkTextChanged(); }));
      Report("caret key, line copy current",
             Median(
                 15, [&] { KeyDown(M->Handle(), VK_DOWN); }, [] { TTextReadBracket B(TextWork); }));
    }

    // A typed character: the control's insertion, the change and the status.
    {
      int at = (int)Text.size() / 3;
      Report("typed character",
             Median(
                 9, [&] { PostMessageW(M->Handle(), WM_CHAR, L'ы', 1); }, [&] { M->Select(at, at); }),
             bareChar);
    }

    // A whole-text command's own reading and writing of the memo.
    {
      std::string got;
      Report("whole text read (Text)", Median(9, [&] { got = M->Text(); }));
      if (got.size() < Text.size()) std::printf("  read only %zu bytes\n", got.size());
      Report("line copy rebuild (read and split)", Median(5, [] {
               TextWork.MarkTextChanged();
               TTextReadBracket B(TextWork);
             }));
      M->SetText(Text);
      Pump();
      double w = Median(3, [&] { F->SetMemoTextSp(&Text); });
      Report("whole text write (SetMemoTextSp)", w, Bare);
      bool odd = false;
      double a = Median(3, [&] {
        Replform->Edit1->SetText(odd ? "НОЧЬ" : "ночь");
        Replform->Edit2->SetText(odd ? "ночь" : "НОЧЬ");
        Replform->CheckBox1->SetChecked(true);
        odd = !odd;
        Replform->Button3Click(nullptr);
        FullUndoText.clear();
      });
      Report("replace-all (read, replace, write)", a, bareAll);
    }
    RemoveWindowSubclass(M->Handle(), CtlHook, 7);
    M->OnChange = KeepChange;
    TextModified = false;
    SendMessageW(F->Handle(), WM_CLOSE, 0, 0);
    Pump();
    DestroyProgramWindows();
    Pump();
  }

  // Start-up: an empty list against 1000 stored extensions.
  {
    StoreExtList(0);
    StartOnce();
    double empty = MedianStart(5);
    StoreExtList(1000);
    double many = MedianStart(5);
    // Where the extra time goes: reading the list with its list view, and
    // without one (the registry's part alone).
    CreateProgramWindows();
    Pump();
    double shown = Median(5, [] { StartExtData(MainOptForm1->ExtListView()); });
    double hidden = Median(5, [] { StartExtData(nullptr); });
    // The start leaves the registrations unread: the first dialog reads them.
    int32_t kinds;
    double filter = Median(
        5, [&] { EditorDialogFilter(kinds); }, [] { StartExtData(MainOptForm1->ExtListView()); });
    double filterAgain = Median(5, [&] { EditorDialogFilter(kinds); });
    StartExtData(MainOptForm1->ExtListView());
    TextModified = false;
    SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
    Pump();
    DestroyProgramWindows();
    Pump();
    StoreExtList(-1);
    // The list view's own part: 1000 entries added, sorted, shown.
    {
      CreateProgramWindows();
      Pump();
      TListView* L = MainOptForm1->ListView1.get();
      std::vector<std::string> Names;
      for (int i = 0; i < 1000; ++i) Names.push_back("x" + std::to_string(1999 - i));
      double add = 0, sort = 0, end = 0;
      for (int r = 0; r < 3; ++r) {
        L->BeginUpdate();
        L->Clear();
        double a = Now();
        for (auto& n : Names) L->Add(n, nullptr);
        double b = Now();
        L->SortByCaption();
        double c = Now();
        L->EndUpdate();
        Pump();
        double d = Now();
        add += b - a, sort += c - b, end += d - c;
      }
      std::printf("%-44s %8.1f ms add, %.1f ms sort, %.1f ms shown\n", "list view, 1000 entries", add / 3,
                  sort / 3, end / 3);
      TextModified = false;
      SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
      Pump();
      DestroyProgramWindows();
      Pump();
    }
    std::printf("%-44s %8.1f ms\n", "1000 extensions loaded into the list view", shown);
    std::printf("%-44s %8.1f ms\n", "1000 extensions loaded, no list view", hidden);
    std::printf("%-44s %8.1f ms, %.1f ms the next time\n", "first dialog filter, 1000 extensions", filter,
                filterAgain);
    std::printf("%-44s %8.1f ms\n", "start-up, empty extension list", empty);
    std::printf("%-44s %8.1f ms  %+6.1f %% over the empty list\n", "start-up, 1000 stored extensions", many,
                (many - empty) * 100 / empty);
  }
  return 0;
}
