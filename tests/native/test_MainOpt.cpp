/*
 * Tests the extension registration and unregistration runs and their message texts against a fake
 * shell. TFakeShell provides the TExtRegHooks callbacks. It records each question text together
 * with the quoted extension and the offered buttons, and answers from a queue. It logs each
 * register or unregister call with its backup key and updates the owner table, so later lookups
 * see the change. TItems owns the selected TExtDataItem objects and hands the run functions raw
 * pointers to them. Each case compares the questions asked, the calls made and, for registration,
 * each item's IsOurs afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "DatTypes.h"
#include "MainOpt.h"

namespace {
// A shell that knows who opens each extension; registering makes it ours.
struct TFakeShell {
  // The hooks read this with operator[], so an extension missing from the map reads as an empty
  // command.
  std::map<std::string, std::string> Owner;  // ext -> open command's file name
  // Answers are consumed front first, one per question.
  std::vector<int> Answers;
  std::vector<std::string> Asked;  // "ext:buttons" in order
  std::vector<std::string> Texts;
  std::vector<std::string> Calls;  // "reg ext@backup", "unreg ext@backup"
  // Register and Unregister for this extension return false and leave Owner unchanged.
  std::string FailOn;

  TExtRegHooks Hooks() {
    TExtRegHooks H;
    // Logs the full question, then the text between its first two double quotes (the extension
    // name) with the offered buttons as letters.
    H.Ask = [this](const std::string& T, TMsgDlgButtons B) {
      Texts.push_back(T);
      const size_t Q = T.find('"');
      Asked.push_back(T.substr(Q + 1, T.find('"', Q + 1) - Q - 1) + ":" + Buttons(B));
      // Once the queue is exhausted every further question gets Cancel, so an unexpected question
      // changes the outcome instead of passing unseen.
      if (Answers.empty()) return static_cast<int>(mrCancel);
      const int A = Answers.front();
      Answers.erase(Answers.begin());
      return A;
    };
    // Refresh re-reads the item from the current fake owner of its extension.
    H.Refresh = [this](TExtDataItem* It) { It->SetFromCommand(Owner[It->Ext]); };
    H.OwnerCommand = [this](const std::string& E) { return Owner[E]; };
    H.Register = [this](const std::string& E, const std::string& B) {
      Calls.push_back("reg " + E + "@" + B);
      if (E == FailOn) return false;
      // A successful registration makes the program the owner, which later IsOurs checks rely on.
      Owner[E] = ProgExeName;
      return true;
    };
    H.Unregister = [this](const std::string& E, const std::string& B) {
      Calls.push_back("unreg " + E + "@" + B);
      if (E == FailOn) return false;
      // A successful unregistration leaves the extension with no owner command.
      Owner[E] = "";
      return true;
    };
    return H;
  }
  // One letter per button in a fixed order whatever the set's order, so mbYes, mbNo and mbYesToAll
  // give "YNy".
  static std::string Buttons(TMsgDlgButtons B) {
    std::string S;
    const std::pair<unsigned, const char*> N[] = {{mbYes, "Y"},    {mbNo, "N"},      {mbOK, "O"},
                                                  {mbCancel, "C"}, {mbNoToAll, "n"}, {mbYesToAll, "y"}};
    for (const auto& P : N)
      if (B & P.first) S += P.second;
    return S;
  }
};

// Own keeps the items alive for the test; Sel holds the same objects in selection order, as the
// run functions take them.
struct TItems {
  std::vector<std::unique_ptr<TExtDataItem>> Own;
  std::vector<TExtDataItem*> Sel;
  explicit TItems(const std::vector<std::string>& Exts) {
    for (const std::string& E : Exts) {
      Own.emplace_back(new TExtDataItem);
      Own.back()->Ext = E;
      Sel.push_back(Own.back().get());
    }
  }
};

// In the expected calls, "@" + Bk means a backup was passed and a bare "@" means none.
// Registration passes Bk only for types already owned elsewhere, and unregistration passes Bk plus
// "\\" and the extension.
const std::string Bk = LastExtRegKey;
}  // namespace

TEST(RegisterRun, QuestionsAndRegistrations) {
  struct TCase {
    const char* What;
    std::map<std::string, std::string> Owner;
    std::vector<std::string> Selected;
    bool Confirm;
    std::vector<int> Answers;
    std::vector<std::string> Asked;
    std::vector<std::string> Calls;
  };
  // From the rows: with confirmation, a type owned elsewhere asks with Yes, No, Cancel, No to all
  // and Yes to all. A refused type such as doc offers Yes, No and Yes to all, or only OK when it
  // is alone. The last question offers only Yes and No. Yes to all and No to all are answered
  // once, Cancel ends the run, and a type with no owner registers silently. A type already ours is
  // passed over, while txt owned elsewhere asks even unconfirmed.
  const TCase Cases[] = {
      {"No on a refused type stops before the rest",
       {{"doc", "winword.exe"}},
       {"doc", "sub", "txt"},
       true,
       {mrNo},
       {"doc:YNy"},
       {}},
      {"Yes on it goes on; txt asks last with Yes and No",
       {{"doc", "winword.exe"}},
       {"doc", "sub", "txt"},
       true,
       {mrYes, mrYes},
       {"doc:YNy", "txt:YN"},
       {"reg sub@", "reg txt@"}},
      {"a refused type alone offers OK", {{"doc", "winword.exe"}}, {"doc"}, false, {mrOk}, {"doc:O"}, {}},
      {"txt without an owner or confirmation", {}, {"txt"}, false, {}, {}, {"reg txt@"}},
      {"txt owned elsewhere asks even unconfirmed",
       {{"txt", "notepad.exe"}},
       {"txt"},
       false,
       {mrNo},
       {"txt:YN"},
       {}},
      {"txt owned elsewhere, Yes keeps a backup",
       {{"txt", "notepad.exe"}},
       {"txt"},
       false,
       {mrYes},
       {"txt:YN"},
       {"reg txt@" + Bk}},
      {"a never-associated type nobody owns", {}, {"exe"}, true, {}, {}, {"reg exe@"}},
      {"Yes to all asks once",
       {{"a", "o.exe"}, {"b", "o.exe"}, {"c", "*"}},
       {"a", "b", "c"},
       true,
       {mrYesToAll},
       {"a:YNCny"},
       {"reg a@" + Bk, "reg b@" + Bk, "reg c@" + Bk}},
      {"No to all asks once, registers none",
       {{"a", "o.exe"}, {"b", "o.exe"}, {"c", "o.exe"}},
       {"a", "b", "c"},
       true,
       {mrNoToAll},
       {"a:YNCny"},
       {}},
      {"No goes on to the next",
       {{"a", "o.exe"}, {"b", "o.exe"}},
       {"a", "b"},
       true,
       {mrNo, mrYes},
       {"a:YNCny", "b:YN"},
       {"reg b@" + Bk}},
      {"Cancel ends the run",
       {{"a", "o.exe"}, {"b", "o.exe"}},
       {"a", "b"},
       true,
       {mrCancel},
       {"a:YNCny"},
       {}},
      {"unconfirmed owned types go without questions",
       {{"a", "o.exe"}, {"b", "o.exe"}},
       {"a", "b"},
       false,
       {},
       {},
       {"reg a@" + Bk, "reg b@" + Bk}},
      {"the txt answer is its own",
       {{"txt", "n.exe"}, {"a", "o.exe"}, {"b", "o.exe"}},
       {"txt", "a", "b"},
       true,
       {mrNoToAll, mrYes, mrYes},
       {"txt:YNCny", "a:YNCny", "b:YN"},
       {"reg a@" + Bk, "reg b@" + Bk}},
      {"skip refused after Yes to all",
       {{"doc", "w.exe"}, {"mp3", "p.exe"}, {"srt", "o.exe"}},
       {"doc", "mp3", "srt"},
       true,
       {mrYesToAll, mrYes},
       {"doc:YNy", "srt:YN"},
       {"reg srt@" + Bk}},
      {"ours already are passed over", {{"srt", ProgExeName}}, {"srt", "ass"}, true, {}, {}, {"reg ass@"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TFakeShell F;
    F.Owner = C.Owner;
    F.Answers = C.Answers;
    TItems I(C.Selected);
    // An empty result means no registration failed.
    EXPECT_TRUE(RunRegisterExts(I.Sel, C.Confirm, F.Hooks()).empty());
    EXPECT_EQ(F.Asked, C.Asked);
    EXPECT_EQ(F.Calls, C.Calls);
    // Afterwards each item's IsOurs must match whether the fake now names the program as owner.
    for (auto* It : I.Sel) EXPECT_EQ(It->IsOurs, F.Owner[It->Ext] == ProgExeName) << It->Ext;
  }
}

TEST(RegisterRun, QuestionTexts) {
  TFakeShell F;
  // The owner of txt is empty, yet with confirmation txt still gets its own warning as the third
  // question.
  F.Owner = {{"doc", "winword.exe"}, {"srt", "other.exe"}, {"txt", ""}};
  F.Answers = {mrYes, mrYes, mrYes};
  TItems I({"doc", "srt", "txt"});
  RunRegisterExts(I.Sel, true, F.Hooks());
  ASSERT_EQ(F.Texts.size(), 3u);
  EXPECT_EQ(
      F.Texts[0],
      "Внимание! Расширение \"doc\" уже зарегистровано на программу \"winword.exe\" и имеет специфическое "
      "расширение, не являющееся расширением текстовых файлов. Редактор не будет производить регистрацию "
      "данного расширения на себя. Продолжить регистрацию других выбранных расширений?");
  EXPECT_EQ(F.Texts[1],
            "Внимание! Расширение \"srt\" уже зарегистровано на программу \"other.exe\". Всё равно хотите "
            "зарегистрировать расширение?");
  EXPECT_EQ(
      F.Texts[2],
      "Внимание! Расширение \"txt\" является специфическим для файлов определённого типа. Его регистрация "
      "на программу Редактора нежелательна. Всё равно хотите его зарегистрировать?");
}

// Empty, "*" or blank commands name no program. Otherwise the first token is quoted, cut at a
// space or a double quote, so arguments after it are dropped.
TEST(RegisterRun, OwnerText) {
  const std::pair<const char*, const char*> Cases[] = {
      {"", "другую программу"},
      {"*", "другую программу"},
      {"vlc.exe", "программу \"vlc.exe\""},
      {"vlc.exe %1", "программу \"vlc.exe\""},
      {"app.exe\" /x", "программу \"app.exe\""},
      {"   ", "другую программу"},
  };
  for (const auto& C : Cases) EXPECT_EQ(OwnerText(C.first), C.second) << C.first;
}

// The failure of sub is collected and the run still registers ass; only ass ends up ours.
TEST(RegisterRun, AFailedRegistrationIsReportedAndTheRunGoesOn) {
  TFakeShell F;
  F.FailOn = "sub";
  TItems I({"sub", "ass"});
  const auto Failed = RunRegisterExts(I.Sel, false, F.Hooks());
  EXPECT_EQ(Failed, std::vector<std::string>{"sub"});
  EXPECT_EQ(F.Calls, (std::vector<std::string>{"reg sub@", "reg ass@"}));
  EXPECT_FALSE(I.Sel[0]->IsOurs);
  EXPECT_TRUE(I.Sel[1]->IsOurs);
  EXPECT_EQ(
      RegRunFailureText(true, Failed),
      "Ошибка! Не удалось зарегистрировать на программу Редактора расширение \"sub\". Реестр не позволяет "
      "изменить регистрацию.");
  // With nothing failed there is no message.
  EXPECT_EQ(RegRunFailureText(true, {}), "");
}

// "Рег-" says "отменить регистрацию ... расширения"/"расширений" (genitive),
// "Рег+" "зарегистрировать ... расширение"/"расширения".
TEST(RegisterRun, TheFailureTextNamesOneOrSeveralExtensions) {
  // The failure message is chosen by direction and count: one extension or several, to register or
  // to unregister, and empty when nothing failed.
  const struct {
    bool Register;
    std::vector<std::string> Failed;
    const char* Text;
  } Cases[] = {
      {true,
       {"sub"},
       "Ошибка! Не удалось зарегистрировать на программу Редактора расширение \"sub\". Реестр не позволяет "
       "изменить регистрацию."},
      {true,
       {"ass", "srt"},
       "Ошибка! Не удалось зарегистрировать на программу Редактора расширения \"ass\", \"srt\". Реестр не "
       "позволяет изменить регистрацию."},
      {false,
       {"srt"},
       "Ошибка! Не удалось отменить регистрацию на программу Редактора расширения \"srt\". Реестр не "
       "позволяет изменить регистрацию."},
      {false,
       {"ass", "srt"},
       "Ошибка! Не удалось отменить регистрацию на программу Редактора расширений \"ass\", \"srt\". Реестр "
       "не позволяет изменить регистрацию."},
      {false,
       {"a", "b", "c"},
       "Ошибка! Не удалось отменить регистрацию на программу Редактора расширений \"a\", \"b\", \"c\". "
       "Реестр не позволяет изменить регистрацию."},
      {false, {}, ""},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(RegRunFailureText(C.Register, C.Failed), C.Text) << C.Register << " " << C.Failed.size();
}

// Ask throws at the first question, which srt raises because another program owns it. sub was
// tried before that and failed, and ass is never reached.
TEST(RegisterRun, ARunLeftByAnExceptionNamesWhatFailedAndTheExtensionItWasHandling) {
  TFakeShell F;
  F.FailOn = "sub";
  F.Owner = {{"srt", "other.exe"}};
  TItems I({"sub", "srt", "ass"});
  TExtRegHooks H = F.Hooks();
  H.Ask = [](const std::string&, TMsgDlgButtons) -> int { throw std::runtime_error("no box"); };
  std::vector<std::string> SoFar{"stale"};
  EXPECT_THROW(RunRegisterExts(I.Sel, true, H, &SoFar), std::runtime_error);
  // The stale entry is gone: SoFar is rewritten with the failed extensions followed by the one in
  // hand when the exception left the run.
  EXPECT_EQ(SoFar, (std::vector<std::string>{"sub", "srt"}));
  EXPECT_EQ(F.Calls, std::vector<std::string>{"reg sub@"});
  EXPECT_EQ(RegRunFailureText(true, SoFar),
            "Ошибка! Не удалось зарегистрировать на программу Редактора расширения \"sub\", \"srt\". Реестр "
            "не позволяет изменить регистрацию.");
}

// Unregistration asks at most once, before the first call. A single extension of ours is named in
// the question, several get the general text, and No stops every call.
TEST(UnregisterRun, AsksOnceBeforeTheFirst) {
  struct TCase {
    const char* What;
    std::vector<std::string> Selected;
    bool Confirm;
    std::vector<int> Answers;
    std::vector<std::string> Texts;
    std::vector<std::string> Calls;
  };
  const std::string Many =
      "Вы уверены, что хотите отменить регистрацию файлов указанных типов на программу Редактора?";
  const TCase Cases[] = {
      {"three of ours",
       {"srt", "ass", "ssa"},
       true,
       {mrYes},
       {Many},
       {"unreg srt@" + Bk + "\\srt", "unreg ass@" + Bk + "\\ass", "unreg ssa@" + Bk + "\\ssa"}},
      {"one of ours among others",
       {"txt", "srt"},
       true,
       {mrYes},
       {"Вы уверены, что хотите отменить регистрацию файлов типа \"srt\" на программу Редактора?"},
       {"unreg srt@" + Bk + "\\srt"}},
      {"No", {"srt", "ass"}, true, {mrNo}, {Many}, {}},
      {"unconfirmed",
       {"srt", "ass"},
       false,
       {},
       {},
       {"unreg srt@" + Bk + "\\srt", "unreg ass@" + Bk + "\\ass"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TFakeShell F;
    // Three extensions are ours, while txt belongs to another program and is never unregistered.
    F.Owner = {{"srt", ProgExeName}, {"ass", ProgExeName}, {"ssa", ProgExeName}, {"txt", "n.exe"}};
    F.Answers = C.Answers;
    TItems I(C.Selected);
    EXPECT_TRUE(RunUnregisterExts(I.Sel, C.Confirm, F.Hooks()).empty());
    EXPECT_EQ(F.Texts, C.Texts);
    EXPECT_EQ(F.Calls, C.Calls);
  }
}
