/*
 * Runs the register and unregister passes over the selected extension items, asking its questions
 * through the hooks and collecting the extensions whose registry change failed. Each pass moves
 * through candidates found by NextCandidate, which re-reads each non-null item it scans through
 * H.Refresh. Each pass also looks one candidate ahead, so a question knows whether more extensions
 * follow and which buttons it offers. A TNameOnThrow guard around each item keeps that item's
 * extension in the failure list even when an exception leaves the loop. RegRunFailureText turns
 * that list into the error text.
 */
#include "MainOpt.h"

#include <exception>

#include "DatTypes.h"
#include "MyStrUnit.h"

std::string OwnerText(const std::string& Command) {
  std::string N = Command;
  const size_t P = N.find('%');
  if (P != std::string::npos) N.resize(P);
  const size_t Q = N.find('"');
  if (Q != std::string::npos) N.resize(Q);
  TrimRightStr(N);
  if (N.empty() || N == "*") return "другую программу";
  return "программу \"" + N + "\"";
}

namespace {
// The next selected entry from From on whose state (read afresh) is Ours.
int NextCandidate(const std::vector<TExtDataItem*>& Sel, size_t From, bool Ours, const TExtRegHooks& H) {
  // Every non-null item scanned is refreshed, not only the one returned, so the caller sees
  // current states up to the match.
  for (size_t i = From; i < Sel.size(); ++i) {
    if (!Sel[i]) continue;
    H.Refresh(Sel[i]);
    if (Sel[i]->IsOurs == Ours) return static_cast<int>(i);
  }
  return -1;
}

std::string Quoted(const std::string& S) { return "\"" + S + "\""; }

// Names the extension being handled among the failures when an exception
// leaves the run, so that the box after it can name it.
class TNameOnThrow {
 public:
  // The count of exceptions already in flight is kept, so that a guard destroyed during an older
  // unwinding does not add a name.
  TNameOnThrow(std::vector<std::string>& Failed, const std::string& Ext)
      : FFailed(Failed), FExt(Ext), FUncaught(std::uncaught_exceptions()) {}
  ~TNameOnThrow() {
    if (std::uncaught_exceptions() <= FUncaught) return;
    try {
      // The back check avoids a second entry when the failure path already pushed this extension
      // and H.Refresh then threw.
      if (FFailed.empty() || FFailed.back() != FExt) FFailed.push_back(FExt);
    } catch (...) {
      // No room for the name while unwinding: the box names fewer, the exception goes on.
    }
  }
  TNameOnThrow(const TNameOnThrow&) = delete;
  TNameOnThrow& operator=(const TNameOnThrow&) = delete;

 private:
  std::vector<std::string>& FFailed;
  const std::string& FExt;
  int FUncaught;
};
}  // namespace

std::vector<std::string> RunRegisterExts(const std::vector<TExtDataItem*>& Sel, bool Confirm,
                                         const TExtRegHooks& H, std::vector<std::string>* SoFar) {
  std::vector<std::string> Own;
  std::vector<std::string>& Failed = SoFar ? *SoFar : Own;
  Failed.clear();
  bool SkipRefused = false;
  // Yes-to-all and no-to-all answers are remembered separately for text and non-text extensions;
  // mrNone means not yet answered.
  int TxtAnswer = mrNone, OtherAnswer = mrNone;
  int Cur = NextCandidate(Sel, 0, false, H);
  while (Cur >= 0) {
    TExtDataItem* It = Sel[static_cast<size_t>(Cur)];
    const TNameOnThrow Guard(Failed, It->Ext);
    // The next candidate is found before this one is handled, so HasNext can choose the buttons;
    // the loop later moves to it without searching again.
    const int Next = NextCandidate(Sel, static_cast<size_t>(Cur) + 1, false, H);
    const bool HasNext = Next >= 0;
    const TMsgDlgButtons Many = mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll;
    bool DoReg = true;
    // An extension owned elsewhere that cannot be associated is never registered; the question
    // only decides whether the run goes on.
    if (It->HasOther && !It->CanAssoc) {
      DoReg = false;
      if (!SkipRefused) {
        std::string T = "Внимание! Расширение " + Quoted(It->Ext) + " уже зарегистровано на " +
                        OwnerText(H.OwnerCommand(It->Ext)) +
                        " и имеет специфическое расширение, не являющееся расширением текстовых файлов. "
                        "Редактор не будет производить регистрацию данного расширения на себя.";
        if (HasNext) T += " Продолжить регистрацию других выбранных расширений?";
        const int A = H.Ask(T, HasNext ? mbYes | mbNo | mbYesToAll : mbOKButton);
        // With more candidates, anything but Yes or Yes to all stops the whole run. A lone
        // extension only gets OK.
        if (HasNext && A != mrYes && A != mrYesToAll) break;
        if (A == mrYesToAll) SkipRefused = true;
      }
    } else {
      const bool Txt = !It->NotTxt;
      int& Remembered = Txt ? TxtAnswer : OtherAnswer;
      // Text extensions ask when another program owns them or confirmation is on; other extensions
      // ask only when both hold.
      const bool Needed = Txt ? (It->HasOther || Confirm) : (It->HasOther && Confirm);
      if (Needed) {
        if (Remembered == mrNone) {
          const std::string T =
              Txt ? "Внимание! Расширение " + Quoted(It->Ext) +
                        " является специфическим для файлов определённого типа. Его регистрация на программу "
                        "Редактора нежелательна. Всё равно хотите его зарегистрировать?"
                  : "Внимание! Расширение " + Quoted(It->Ext) + " уже зарегистровано на " +
                        OwnerText(H.OwnerCommand(It->Ext)) +
                        ". Всё равно хотите зарегистрировать расширение?";
          const int A = H.Ask(T, HasNext ? Many : mbYesNo);
          // Cancel stops the run only when more follow; a lone extension is asked with Yes/No and
          // has no Cancel.
          if (A == mrCancel && HasNext) break;
          if (A == mrNoToAll || A == mrYesToAll) Remembered = A;
          DoReg = A == mrYes || A == mrYesToAll;
        } else {
          DoReg = Remembered == mrYesToAll;
        }
      }
    }
    if (DoReg) {
      bool Ok = false;
      try {
        // The backup key is passed only when another program held the extension before.
        Ok = H.Register(It->Ext, It->HasOther ? LastExtRegKey : "");
      } catch (...) {
        // A registration that threw failed like a refused one: the box after the run names it.
        Ok = false;
      }
      if (Ok) {
        // Success refreshes through the item's own Refresh(1), failure through the hook, so the
        // state after a failure is read again.
        It->Refresh(1);
      } else {
        Failed.push_back(It->Ext);
        H.Refresh(It);
      }
    }
    Cur = Next;
  }
  return Failed;
}

std::vector<std::string> RunUnregisterExts(const std::vector<TExtDataItem*>& Sel, bool Confirm,
                                           const TExtRegHooks& H, std::vector<std::string>* SoFar) {
  std::vector<std::string> Own;
  std::vector<std::string>& Failed = SoFar ? *SoFar : Own;
  Failed.clear();
  int Cur = NextCandidate(Sel, 0, true, H);
  bool First = true;
  while (Cur >= 0) {
    TExtDataItem* It = Sel[static_cast<size_t>(Cur)];
    const TNameOnThrow Guard(Failed, It->Ext);
    const int Next = NextCandidate(Sel, static_cast<size_t>(Cur) + 1, true, H);
    // A single confirmation covers the whole pass. Its wording names the extension only when no
    // other candidate follows, and a refusal stops before anything is changed.
    if (First && Confirm) {
      const std::string T =
          "Вы уверены, что хотите отменить регистрацию " +
          (Next < 0 ? "файлов типа " + Quoted(It->Ext) : std::string("файлов указанных типов")) +
          " на программу Редактора?";
      if (H.Ask(T, mbYesNo) != mrYes) break;
    }
    First = false;
    bool Ok = false;
    try {
      // The backup key here is the extension's own subkey under LastExtRegKey.
      Ok = H.Unregister(It->Ext, std::string(LastExtRegKey) + "\\" + It->Ext);
    } catch (...) {
      // An unregistration that threw failed like a refused one: the box after the run names it.
      Ok = false;
    }
    H.Refresh(It);
    if (!Ok) Failed.push_back(It->Ext);
    Cur = Next;
  }
  return Failed;
}

std::string RegRunFailureText(bool Register, const std::vector<std::string>& Failed) {
  if (Failed.empty()) return "";
  std::string L;
  // Joins the quoted names with ", ", e.g. "txt", "log".
  for (const std::string& E : Failed) L += (L.empty() ? "" : ", ") + Quoted(E);
  // "отменить регистрацию" takes the genitive.
  const bool Several = Failed.size() > 1;
  const char* Noun =
      Register ? (Several ? "расширения " : "расширение ") : (Several ? "расширений " : "расширения ");
  return std::string(Register ? "Ошибка! Не удалось зарегистрировать на программу Редактора "
                              : "Ошибка! Не удалось отменить регистрацию на программу Редактора ") +
         Noun + L + ". Реестр не позволяет изменить регистрацию.";
}
