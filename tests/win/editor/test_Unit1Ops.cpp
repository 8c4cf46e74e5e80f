/*
 * Runs each whole-text operation through its menu item or panel button: normalisation,
 * renumbering, mirroring, timing shift, stretch, compression and conversion. It checks the
 * question box, the text written on Yes or kept on Cancel, and the pre-check and refusal boxes.
 * Expected bytes stand beside calls to the line functions (NormalizeLines, ShiftTimingLines and
 * others), so the form's path and the functions must agree. The fixture's Seam records every box
 * and gives the answers loaded before the action, and each test clears Asked first. WholeTextOps
 * sets and reads the memo and saves through the form's own writer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EditorFixture.h"
#include "FndErrReporter.h"
#include "KeyInput.h"
#include "OperateTiming.h"
#include "Sp_ProcsWin.h"
#include "StatusTexts.h"
#include "Unit1Norm.h"
#include "Wide.h"

namespace {

// Returns a path in a cuemend-ops folder under the temp directory; CreateDirectoryW's failure when
// the folder already exists is ignored, so later calls reuse it.
std::string TempFile(const std::string& Name) {
  wchar_t buf[MAX_PATH];
  GetTempPathW(MAX_PATH, buf);
  std::string d = FromWide(buf, wcslen(buf)) + "cuemend-ops\\";
  CreateDirectoryW(ToWide(d).c_str(), nullptr);
  return d + Name;
}

// Splits T with TTextLines::Assign and returns the line count through Count, giving the line
// functions the same input as the form; Trail is not used.
TTextLines SplitLines(const std::string& T, int32_t& Count) {
  TTextLines L;
  bool Trail = false;
  Count = L.Assign(T, Trail);
  return L;
}

// Two blocks numbered 5 and 6, with two trailing spaces on the first timing line and after A, one
// extra blank line between the blocks and no final line break; the expected counts below come from
// exactly these: 4 spaces, 1 line, 2 blocks.
const char kTwoBlocks[] =
    "5\r\n00:00:01,000 --> 00:00:02,000  \r\nA  \r\n\r\n\r\n6\r\n00:00:03,000 --> 00:00:04,000\r\nB";

}  // namespace

class WholeTextOps : public EditorTest {
 public:
  // Caret at 0 so each operation starts from the same selection.
  void SetText(const std::string& T) {
    CuemendForm->Memo1->SetText(T);
    CuemendForm->Memo1->Select(0, 0);
  }
  std::string Text() { return CuemendForm->Memo1->Text(); }
  // Saves through the form's writer and returns the file's bytes, deleting the file before and
  // after so an older file is never read back.
  std::string Saved() {
    std::string p = TempFile("out.srt");
    DeleteFileW(ToWide(p).c_str());
    EXPECT_TRUE(CuemendForm->SaveToFileSp(p, false, false));
    std::string b = ReadBytes(p);
    DeleteFileW(ToWide(p).c_str());
    return b;
  }
  void SetRange(int Start, int End) {
    CuemendForm->Edit3->SetText(std::to_string(Start));
    CuemendForm->Edit4->SetText(std::to_string(End));
  }
};

// Each operation asks with its result, and Yes writes the native result.
struct TOpCase {
  const char* Name;
  std::string Input;
  std::function<void(TCuemendForm*)> Setup;
  // Performs the operation as a user would, through the menu item or panel button.
  std::function<void(TCuemendForm*)> Run;
  // Full text of the single confirmation box the operation shows.
  std::string Question;
  std::string NewText;  // the bytes saved after Yes
  // Computes the expected result straight from the split lines, without the form.
  std::function<std::string(const TTextLines&, int32_t)> Native;
  // FLastMessKind expected after Yes: mtConfirmation for the shift case, mtInformation for the
  // others.
  uint8_t Kind;
};

// Each case's NewText must equal its Native result; the test checks that before running the form.
std::vector<TOpCase> OpCases() {
  std::vector<TOpCase> v;
  v.push_back({"menu normalisation", kTwoBlocks, [](TCuemendForm*) {},
               [](TCuemendForm* F) {
                 // N26Click runs the menu's open handler, which sets N42's enabled state; clicking
                 // without it would use a stale state.
                 F->N26Click(nullptr);
                 EXPECT_TRUE(F->N42->IsEnabled());
                 F->N42->Click();
               },
               "Нормализация звершена. Перенумеровано блоков 2 из 2. Удалено лишних пробелов: 4. "
               "Удалено лишних строк: 1. Применить изменения?",
               "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n",
               [](const TTextLines& L, int32_t N) {
                 // All three options on over the whole text: blocks 5 and 6 become 1 and 2, 4
                 // trailing spaces and 1 extra blank line go, and the result ends with a line
                 // break.
                 return NormalizeLines(L, N, TNormOptions{true, true, true}, 0, 0).NewText;
               },
               mtInformation});
  v.push_back(
      {"panel renumbering only", "5\r\n00:00:01,000 --> 00:00:02,000\r\nA  \r\n",
       [](TCuemendForm* F) {
         // Only renumbering stays on, so the spaces after A survive.
         F->CheckBox17->SetChecked(false);
         F->CheckBox18->SetChecked(false);
       },
       [](TCuemendForm* F) { F->BitBtn1->Click(); },
       "Ренумерация завершена. Перенумеровано блоков 1. Всего обработано блоков: 1. Применить изменения?",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nA  \r\n",
       [](const TTextLines& L, int32_t N) {
         return NormalizeLines(L, N, TNormOptions{true, false, false}, 0, 0).NewText;
       },
       mtInformation});
  // The line "ab c" is reversed character by character into "c ba"; the box counts it as 1 of the
  // block's 3 lines.
  v.push_back({"mirroring", "1\r\n00:00:01,000 --> 00:00:02,000\r\nab c", [](TCuemendForm*) {},
               [](TCuemendForm* F) {
                 F->N8Click(nullptr);
                 EXPECT_TRUE(F->N10->IsEnabled());
                 F->N10->Click();
               },
               "Отражение завершено. Отражено строк 1 из 3. Всего обработано блоков: 1. Применить изменения?",
               "1\r\n00:00:01,000 --> 00:00:02,000\r\nc ba\r\n",
               [](const TTextLines& L, int32_t N) { return ReflectLines(L, N).NewText; }, mtInformation});
  v.push_back(
      {"shift forwards", kTwoBlocks,
       [](TCuemendForm* F) {
         // Forward by 1 s 500 ms over blocks 0 to 32000: 00:00:01,000 becomes 00:00:02,500. The
         // rewritten timing lines lose their trailing spaces, while the spaces after A and the
         // extra blank line stay.
         F->Edit1->SetText("1");
         F->Edit2->SetText("500");
         F->Edit3->SetText("0");
         F->Edit4->SetText("32000");
       },
       [](TCuemendForm* F) { F->BitBtn2->Click(); },
       "Смещение тайминга завершено. Диапазон блоков: 0-32000, Обработано блоков: 2, смещено блоков: 2. "
       "Применить изменения?",
       "5\r\n00:00:02,500 --> 00:00:03,500\r\nA  \r\n\r\n\r\n6\r\n00:00:04,500 --> 00:00:05,500\r\nB\r\n",
       [](const TTextLines& L, int32_t N) {
         return ShiftTimingLines(L, N, TShiftOptions{true, 1, 500, 0, 32000}).NewText;
       },
       mtConfirmation});
  v.push_back({"stretch about 0", "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n",
               [](TCuemendForm* F) {
                 // Rate 100 ms per second with durations scaled: the 10 s start gains 1000 ms to
                 // 11,000, and the 2 s length grows by a tenth to 2,2 s, ending at 13,200.
                 F->Edit5->SetText("100");
                 F->Edit3->SetText("0");
                 F->Edit4->SetText("5");
                 F->CheckBox2->SetChecked(true);
               },
               [](TCuemendForm* F) { F->BitBtn4->Click(); },
               "Растяжение тайминга завершено. Растянуто блоков: 1 (№ 1-1). Линейно смещено блоков: 0. "
               "Всего обработано блоков: 1. Применить изменения?",
               "1\r\n00:00:11,000 --> 00:00:13,200\r\nA\r\n",
               [](const TTextLines& L, int32_t N) {
                 TStretchOptions O;
                 O.Rate = 100;
                 O.EndBlock = 5;
                 O.ScaleDurations = true;
                 return StretchTimingLines(L, N, O).NewText;
               },
               mtInformation});
  v.push_back({"compress in 0,01 ms", "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n",
               [](TCuemendForm* F) {
                 // Compression in hundredths of a millisecond: rate 100 is 1 ms per second, so the
                 // 10 s start loses 10 ms to 9,990. CheckBox2 off keeps the 2 s length, giving
                 // 11,990 rather than 11,988.
                 F->Edit5->SetText("100");
                 F->Edit3->SetText("0");
                 F->Edit4->SetText("5");
                 F->RadioButton2->SetChecked(true);
                 F->RadioButton1->SetChecked(false);
                 F->CheckBox2->SetChecked(false);
               },
               [](TCuemendForm* F) { F->BitBtn5->Click(); },
               "Сжатие тайминга завершено. Сжато блоков: 1 (№ 1-1). Линейно смещено блоков: 0. "
               "Всего обработано блоков: 1. Применить изменения?",
               "1\r\n00:00:09,990 --> 00:00:11,990\r\nA\r\n",
               [](const TTextLines& L, int32_t N) {
                 TStretchOptions O;
                 O.Stretch = false;
                 O.UnitMs = false;
                 O.Rate = 100;
                 O.EndBlock = 5;
                 return StretchTimingLines(L, N, O).NewText;
               },
               mtInformation});
  return v;
}

// Each case is run twice from the same text, answered Cancel and then Yes.
TEST_F(WholeTextOps, EachOperationAsksThenYesWritesTheNativeResultAndNoKeepsTheText) {
  for (const TOpCase& c : OpCases()) {
    SCOPED_TRACE(c.Name);
    int32_t n = 0;
    TTextLines lines = SplitLines(c.Input, n);
    EXPECT_EQ(c.Native(lines, n), c.NewText);
    for (int answer : {mrCancel, mrYes}) {
      SetText(c.Input);
      // Cleared so that the Cancel pass can show a refused result records no message.
      CuemendForm->FLastMess.clear();
      c.Setup(CuemendForm);
      Seam.Asked.clear();
      Seam.Answer(answer);
      c.Run(CuemendForm);
      auto msgs = Seam.Messages();
      // Exactly one box: the question, with Yes and Cancel and the confirmation type, whatever
      // Kind the result is later kept under.
      ASSERT_EQ(msgs.size(), 1u);
      EXPECT_EQ(msgs[0].Text, c.Question);
      EXPECT_EQ(msgs[0].Buttons, (unsigned)(mbYes | mbCancel));
      EXPECT_EQ(msgs[0].DlgType, mtConfirmation);
      if (answer == mrCancel) {
        EXPECT_EQ(Text(), c.Input);
        EXPECT_EQ(CuemendForm->FLastMess, "");
      } else {
        EXPECT_EQ(Text(), c.NewText);
        EXPECT_EQ(Saved(), c.NewText);
        // The kept message is the question without its last 21 characters, which are the space and
        // the closing sentence asking to apply the changes.
        EXPECT_EQ(CuemendForm->FLastMess, c.Question.substr(0, c.Question.size() - 21));
        EXPECT_EQ(CuemendForm->FLastMessKind, c.Kind);
      }
    }
  }
}

TEST_F(WholeTextOps, GluedBlockAsksThePreCheckQuestionAndCancelStops) {
  // Block 1's second text line B runs straight into block 2's number with no blank line, which the
  // pre-check counts as one glued block.
  const std::string glued =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\nB\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nC\r\n";
  struct {
    const char* OpName;
    std::function<void(TCuemendForm*)> Run;
  } cases[] = {
      {"нормализацию", [](TCuemendForm* F) { F->N42->Click(); }},
      {"перенумерацию", [](TCuemendForm* F) { F->BitBtn1->Click(); }},
      {"отражение субтитров", [](TCuemendForm* F) { F->N10->Click(); }},
      {"смещение тайминга",
       [](TCuemendForm* F) {
         F->Edit1->SetText("1");
         F->Edit4->SetText("10");
         F->BitBtn3->Click();
       }},
      {"сжатие тайминга",
       [](TCuemendForm* F) {
         F->Edit5->SetText("10");
         F->Edit4->SetText("10");
         F->BitBtn5->Click();
       }},
  };
  // Cancel on the warning must stop before any result is asked about, so only the warning is
  // recorded and the text is unchanged byte for byte.
  for (auto& c : cases) {
    SCOPED_TRACE(c.OpName);
    SetText(glued);
    Seam.Asked.clear();
    Seam.Answer(mrCancel);
    c.Run(CuemendForm);
    auto msgs = Seam.Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].Text,
              std::string("В тексте замечены структурные ошибки: склееные блоки: 1. Рекомендуется их "
                          "исправить прежде чем производить ") +
                  c.OpName + ". Всё равно хотите продолжить?");
    EXPECT_EQ(msgs[0].DlgType, mtWarning);
    EXPECT_EQ(msgs[0].Buttons, (unsigned)(mbYes | mbCancel));
    EXPECT_EQ(Text(), glued);
  }
}

TEST_F(WholeTextOps, RefusalsShowTheirBoxesAndLeaveTheText) {
  // The only block starts at 0,4 s.
  const std::string t = "1\r\n00:00:00,400 --> 00:00:01,000\r\nA\r\n";
  struct {
    const char* Name;
    std::function<void(TCuemendForm*)> Run;
    int DlgType;
    std::string Text;
  } cases[] = {
      {"shift below zero",
       [](TCuemendForm* F) {
         // Backward by 500 ms through BitBtn3 would put 400 ms below zero, so the shift is
         // refused.
         F->Edit2->SetText("500");
         F->Edit4->SetText("10");
         F->BitBtn3->Click();
       },
       mtError,
       "Ошибка! Некорректные условия смещения тайминга. Время смещёных блоков меньше 0. Операция отменена!"},
      {"stretch without a rate",
       [](TCuemendForm* F) {
         // Edit5 is not set, so the stretch has no rate and is refused.
         F->Edit4->SetText("10");
         F->BitBtn4->Click();
       },
       mtError,
       "Ошибка! Не задана величина растяжения-сжатия времени для коррекции тайминга! Задайте в поле \"Время "
       "растяжения\", на сколько миллисекунд или сотых долей миллисекунды в секунду нужно увеличивать или "
       "уменьшать тайминг."},
      {"no block in the range",
       [](TCuemendForm* F) {
         // Range 5 to 10 holds no block, because the only block is numbered 1.
         F->Edit1->SetText("1");
         F->Edit3->SetText("5");
         F->Edit4->SetText("10");
         F->BitBtn2->Click();
       },
       mtWarning, "Не найдно блоков, укладывающихся в заданный диапазон блоков. Операция отменена."},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetText(t);
    Seam.Asked.clear();
    Seam.Answer(mrOk);
    c.Run(CuemendForm);
    auto msgs = Seam.Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].Text, c.Text);
    EXPECT_EQ(msgs[0].DlgType, c.DlgType);
    // Refusals offer only OK.
    EXPECT_EQ(msgs[0].Buttons, (unsigned)mbOK);
    EXPECT_EQ(Text(), t);
  }
}

TEST_F(WholeTextOps, SetMemoTextSpKeepsTheCaretOffsetAndTheTopLine) {
  std::string t;
  for (int i = 0; i < 200; ++i) t += "line " + std::to_string(i) + "\r\n";
  SetText(t);
  TMemo* M = CuemendForm->Memo1.get();
  ScrollToLine(M, 50);
  int top = M->FirstVisibleLine();
  ASSERT_GT(top, 0);
  int at = M->LineIndex(60) + 2;
  M->Select(at, M->LineIndex(61));
  // The leading x shifts every character by one, but the caret keeps its old offset rather than
  // following the text, the selection collapses and the top line stays.
  std::string u = "x" + t;
  CuemendForm->SetMemoTextSp(&u);
  EXPECT_EQ(Text(), u);
  EXPECT_EQ(M->SelStart(), at);
  EXPECT_EQ(M->SelLength(), 0);
  EXPECT_EQ(M->FirstVisibleLine(), top);
  // A null pointer leaves the text as it is.
  CuemendForm->SetMemoTextSp(nullptr);
  EXPECT_EQ(Text(), u);
}

// An ASS script of one dialogue line with a line break in its text.
std::string OneDialogueAss() {
  // \N is the ASS line break, which conversion turns into CRLF between Hello and World; the start
  // time 0:00:01.50 is in hundredths and becomes 00:00:01,500.
  return "[Script Info]\r\nTitle: x\r\n\r\n[V4+ Styles]\r\nFormat: Name, Fontname\r\nStyle: "
         "Default,Arial\r\n\r\n"
         "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
         "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\\NWorld\r\n";
}

TEST_F(WholeTextOps, ConversionBoxShowsTheFormatAndConvertsAsOneUndoableStep) {
  const std::string ass = OneDialogueAss();
  SetText(ass);
  // Choosing operation 6 reads the text's format into Label9.
  CuemendForm->SetOperatePanel(6, "");
  EXPECT_EQ(CuemendForm->Label9->Caption(), "ASS");
  Seam.Asked.clear();
  Seam.Answer(mrOk);
  CuemendForm->BitBtn6->Click();
  auto msgs = Seam.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].Text, "Конвертация из ass в srt: Блоков добавлено: 1, ошибок при конвертации: 0");
  // Success beeps once and writes each block followed by a blank line.
  EXPECT_EQ(Seam.Beeps(), 1);
  EXPECT_EQ(Text(), "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n");
  EXPECT_EQ(CuemendForm->Label9->Caption(), "SRT");
  // Already SRT: refused with its text.
  Seam.Asked.clear();
  Seam.Answer(mrOk);
  CuemendForm->BitBtn6->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Текст уже имеет формат субтитров SRT. Опреация отменена!");
  // A single Undo restores the whole ASS text, so the conversion was one undoable step.
  CuemendForm->Memo1->Undo();
  EXPECT_EQ(Text(), ass);
  // The format is read again only when asked.
  EXPECT_EQ(CuemendForm->Label9->Caption(), "SRT");
  // Label9 stays at SRT after Undo until Button1 reads the format again.
  CuemendForm->Button1->Click();
  EXPECT_EQ(CuemendForm->Label9->Caption(), "ASS");
}

// A conversion that fails part way says so in an error box, with no beep
// of success, and the editor keeps its text.
TEST_F(WholeTextOps, AFailedConversionShowsAnErrorBoxAndKeepsTheText) {
  const std::string ass = OneDialogueAss();
  SetText(ass);
  CuemendForm->SetOperatePanel(6, "");
  Seam.Asked.clear();
  Seam.Answer(mrOk);
  // One answer for each of the two boxes, the report and the error.
  Seam.Answer(mrOk);
  bool Thrown = false;
  // The hook runs as a box is shown and throws only at the first one, the conversion report. The
  // conversion therefore fails after reporting, and the error box after it is shown normally.
  Seam.WhileAsked = [&Thrown](const TAsked&) {
    if (Thrown) return;
    Thrown = true;
    throw std::runtime_error("no memory");
  };
  CuemendForm->BitBtn6->Click();
  Seam.WhileAsked = nullptr;
  auto msgs = Seam.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].Text, "Конвертация из ass в srt: Блоков добавлено: 1, ошибок при конвертации: 0");
  EXPECT_EQ(msgs[1].Text,
            "Ошибка! Сбой при попытке осуществить конвертацию текста в srt! Текст оставлен без изменений.");
  EXPECT_EQ(msgs[1].DlgType, mtError);
  EXPECT_EQ(msgs[1].Buttons, (unsigned)mbOK);
  // No success beep, and both the text and the format label keep their values from before the
  // attempt.
  EXPECT_EQ(Seam.Beeps(), 0);
  EXPECT_EQ(Text(), ass);
  EXPECT_EQ(CuemendForm->Label9->Caption(), "ASS");
}

TEST_F(WholeTextOps, ChooserShowsExactlyTheChosenBox) {
  TCuemendForm* F = CuemendForm;
  std::vector<std::string> items;
  // Items in order; index 0 is no operation.
  for (int i = 0; i < F->ComboBox1->ItemCount(); ++i) items.push_back(F->ComboBox1->Item(i));
  EXPECT_EQ(items, (std::vector<std::string>{"Нет операции", "Реадктирование", "Нормализация", "Поиск ошибок",
                                             "Смещение тайминга", "Растяжене тайминга", "Конвертирование"}));
  // All six operation boxes, to check that at most the chosen one is visible.
  TWinControl* boxes[] = {F->GroupBox6.get(), F->GroupBox2.get(), F->GroupBox3.get(),
                          F->GroupBox1.get(), F->GroupBox4.get(), F->GroupBox5.get()};
  struct {
    int Op;
    TWinControl* Box;
    bool Range;
  } cases[] = {{0, nullptr, false},
               {1, F->GroupBox6.get(), false},
               {2, F->GroupBox2.get(), false},
               {3, F->GroupBox3.get(), false},
               {4, F->GroupBox1.get(), true},
               {5, F->GroupBox4.get(), true},
               {6, F->GroupBox5.get(), false}};
  // Operations 4 and 5 also show the block range fields (Edit3) and place their box at
  // GroupBox2Tag. The other operations place their box at Label5's top, and operation 0 shows no
  // box.
  for (auto& c : cases) {
    SCOPED_TRACE(c.Op);
    F->SetOperatePanel(c.Op, "");
    EXPECT_EQ(F->ComboBox1->ItemIndex(), c.Op);
    EXPECT_EQ(F->ComboBox1->Item(F->ComboBox1->ItemIndex()), std::string(c.Op == 0 ? "Нет операции"
                                                                         : c.Op == 1 ? "Реадктирование"
                                                                         : c.Op == 2 ? "Нормализация"
                                                                         : c.Op == 3 ? "Поиск ошибок"
                                                                         : c.Op == 4 ? "Смещение тайминга"
                                                                         : c.Op == 5 ? "Растяжене тайминга"
                                                                                     : "Конвертирование"));
    for (TWinControl* b : boxes) EXPECT_EQ(b->Visible(), b == c.Box) << b->Name;
    EXPECT_EQ(F->Edit3->Visible(), c.Range);
    if (c.Box) {
      EXPECT_EQ(c.Box->Top(), c.Range ? F->GroupBox2Tag : F->Label5->Top());
    }
  }
}

TEST_F(WholeTextOps, NormalisationCheckBoxesEnableItsButton) {
  TCuemendForm* F = CuemendForm;
  // CheckBox13Click is called after each change so the button state is worked out again from all
  // three options.
  for (TCheckBox* C : {F->CheckBox13.get(), F->CheckBox17.get(), F->CheckBox18.get()}) {
    C->SetChecked(false);
    F->CheckBox13Click(C);
  }
  // With all three off BitBtn1 is disabled, and turning any one back on enables it.
  EXPECT_FALSE(F->BitBtn1->Enabled());
  F->CheckBox18->SetChecked(true);
  F->CheckBox13Click(F->CheckBox18.get());
  EXPECT_TRUE(F->BitBtn1->Enabled());
  // An empty text: only the beep.
  SetText("");
  Seam.Asked.clear();
  // N42 is clicked without N26Click, so its enabled state is not refreshed; with empty text the
  // operation only beeps and shows no box.
  F->N42->Click();
  EXPECT_EQ(Seam.Messages().size(), 0u);
  EXPECT_EQ(Seam.Beeps(), 1);
}

TEST_F(WholeTextOps, NormalisationMovesTheViewUpByTheRemovedBlankLines) {
  TCuemendForm* F = CuemendForm;
  std::string t;
  // 10 leading blank lines before 200 text lines, so normalisation has exactly 10 lines to remove.
  for (int i = 0; i < 10; ++i) t += "\r\n";
  for (int i = 0; i < 200; ++i) t += "line " + std::to_string(i) + "\r\n";
  SetText(t);
  TMemo* M = F->Memo1.get();
  ScrollToLine(M, 50);
  ASSERT_EQ(M->FirstVisibleLine(), 50);
  M->Select(M->LineIndex(60) + 3, M->LineIndex(60) + 3);
  F->CheckBox13->SetChecked(false);
  F->CheckBox17->SetChecked(false);
  // Only the blank-line option is on.
  F->CheckBox18->SetChecked(true);
  Seam.Asked.clear();
  Seam.Answer(mrYes);
  F->BitBtn1->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Нормализация звершена. Удалено лишних строк: 10. Применить изменения?");
  EXPECT_EQ(Text(), t.substr(20));
  EXPECT_EQ(M->FirstVisibleLine(), 40);
  EXPECT_EQ(M->SelStart(), M->LineIndex(50));
  EXPECT_EQ(M->SelLength(), 0);
  // The status bar shows the new caret place.
  EXPECT_EQ(F->StatusBar1->PanelText(0), CaretPosText(50, 0));
}

TEST_F(WholeTextOps, EditAndTextMenusStandBetweenFileAndSettings) {
  std::vector<std::string> names, captions;
  // Top menu items in order, with N26 and N8 after N1 and before N9, N22 and N61.
  for (TMenuItem* I : CuemendForm->MainMenu1->Items.Items) names.push_back(I->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"N1", "N26", "N8", "N9", "N22", "N61"}));
  EXPECT_EQ(CuemendForm->N26->Caption, "Правка");
  EXPECT_EQ(CuemendForm->N42->Caption, "Нормализация");
  EXPECT_EQ(CuemendForm->N8->Caption, "Текст");
  EXPECT_EQ(CuemendForm->N10->Caption, "Отразить");
  // "Отразить" needs three lines, "Нормализация" any text; set when the menus open.
  SetText("1\r\n2");
  CuemendForm->N8Click(nullptr);
  EXPECT_FALSE(CuemendForm->N10->IsEnabled());
  SetText("");
  CuemendForm->N26Click(nullptr);
  EXPECT_FALSE(CuemendForm->N42->IsEnabled());
}

// What a person types into a number field is what the operation uses: keys
// other than digits are refused, a number beyond the up-down's range shows
// as its bound, and the button runs with the value shown.
TEST_F(WholeTextOps, NumberFieldsShowTheValueTheOperationUses) {
  TCuemendForm* F = CuemendForm;
  // Picks the item by its text and pumps messages so the chooser's change handler runs before the
  // check.
  auto Choose = [&](const std::string& Item) {
    for (int i = 0; i < F->ComboBox1->ItemCount(); ++i)
      if (F->ComboBox1->Item(i) == Item) F->ComboBox1->SetItemIndex(i);
    Pump();
    ASSERT_EQ(F->ComboBox1->Item(F->ComboBox1->ItemIndex()), Item);
  };
  // Focus plus select-all, so the typed keys replace the field's content.
  auto TypeInto = [&](TEdit* E, const std::wstring& Keys) {
    E->SetFocus();
    SendMessageW(E->Handle(), EM_SETSEL, 0, -1);
    Type(E->Handle(), Keys);
  };
  // Shift case: 99999999999 is clipped to 2147483647, the x in x7 is refused with a beep, and 1500
  // shows as 999. The shift is then 7 s 999 ms, moving 10,000 to 17,999 and 12,000 to 19,999.
  struct Case {
    const char* Name;
    const char* Box;
    std::vector<std::pair<TEdit*, std::wstring>> Typed;
    std::vector<std::string> Shown;
    TButton* Button;
    std::string Question;
    std::string NewText;
  } cases[] = {
      {"shift",
       "Смещение тайминга",
       {{F->Edit3.get(), L"0"},
        {F->Edit4.get(), L"99999999999"},
        {F->Edit1.get(), L"x7"},
        {F->Edit2.get(), L"1500"}},
       {"0", "2147483647", "7", "999"},
       F->BitBtn2.get(),
       "Смещение тайминга завершено. Диапазон блоков: 0-2147483647, Обработано блоков: 1, смещено блоков: 1. "
       "Применить изменения?",
       "1\r\n00:00:17,999 --> 00:00:19,999\r\nA\r\n"},
      {"stretch",
       "Растяжене тайминга",
       {{F->Edit3.get(), L"0"}, {F->Edit4.get(), L"5"}, {F->Edit5.get(), L"4,0000"}},
       {"0", "5", "30000"},
       F->BitBtn4.get(),
       "Растяжение тайминга завершено. Растянуто блоков: 1 (№ 1-1). Линейно смещено блоков: 0. "
       "Всего обработано блоков: 1. Применить изменения?",
       "1\r\n00:05:10,000 --> 00:05:12,000\r\nA\r\n"},
  };
  // Stretch case: the comma in 4,0000 is refused, leaving 40000, which shows as 30000. At 30000 ms
  // per second the 10 s start moves by 300 s to 00:05:10,000, and the 2 s length is kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetText("1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n");
    Choose(c.Box);
    Seam.Asked.clear();
    for (size_t i = 0; i < c.Typed.size(); ++i) {
      TypeInto(c.Typed[i].first, c.Typed[i].second);
      EXPECT_EQ(c.Typed[i].first->Text(), c.Shown[i]) << i;
    }
    // Each case types at least one key that is refused.
    EXPECT_GE(Seam.Beeps(), 1) << "a refused key beeps";
    Seam.Asked.clear();
    Seam.Answer(mrYes);
    // BM_CLICK goes through the button's window like a real click, and Pump lets the handler run.
    SendMessageW(c.Button->Handle(), BM_CLICK, 0, 0);
    Pump();
    auto msgs = Seam.Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].Text, c.Question);
    EXPECT_EQ(Text(), c.NewText);
  }
  // Text that reaches the field without keys is filtered the same way.
  SendMessageW(F->Edit2->Handle(), WM_SETTEXT, 0, (LPARAM)L"12ab");
  EXPECT_EQ(F->Edit2->Text(), "12");
  EXPECT_EQ(F->UpDown2->Position(), 12);
  F->Edit5->SetText("");
  EXPECT_EQ(F->Edit5->Text(), "0") << "an emptied field shows its minimum";
}

// A text of 40 000 blocks: a shift typed for blocks 35000 to 36000 moves
// exactly those blocks.
TEST_F(WholeTextOps, AShiftTypedForBlocksPast32000MovesExactlyThose) {
  TCuemendForm* F = CuemendForm;
  const std::string Was = "00:00:01,000 --> 00:00:02,000", Moved = "00:00:03,250 --> 00:00:04,250";
  // A block is its number, the times, a text line naming the block and a blank line; Want changes
  // only blocks 35000 to 36000.
  auto BlockText = [](int N, const std::string& Times) {
    return std::to_string(N) + "\r\n" + Times + "\r\nблок " + std::to_string(N) + "\r\n\r\n";
  };
  std::string Long, Want;
  for (int N = 1; N <= 40000; ++N) {
    Long += BlockText(N, Was);
    Want += BlockText(N, N >= 35000 && N <= 36000 ? Moved : Was);
  }
  SetText(Long);
  F->SetOpPanelVisible(true);
  F->SetOperatePanel(4, "");
  SetForegroundWindow(F->Handle());
  Pump();
  ASSERT_TRUE(F->GroupBox1->Visible());
  // Range 35000 to 36000 and a shift of 2 s 250 ms, so 00:00:01,000 becomes 00:00:03,250.
  const std::pair<TEdit*, const wchar_t*> Typed[] = {{F->Edit3.get(), L"35000"},
                                                     {F->Edit4.get(), L"36000"},
                                                     {F->Edit1.get(), L"2"},
                                                     {F->Edit2.get(), L"250"}};
  for (const auto& T : Typed) {
    T.first->SetFocus();
    Pump();
    // Keys go to the focused window, so focus is checked before typing into each field.
    ASSERT_EQ(GetFocus(), T.first->Handle());
    {
      THeldKey ctrl(VK_CONTROL);
      PressKey('A');
    }
    TypeText(T.second);
    EXPECT_EQ(T.first->Text(), FromWide(T.second, wcslen(T.second)));
  }
  Seam.Asked.clear();
  Seam.Answer(mrYes);
  F->BitBtn2->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), F->BitBtn2->Handle());
  // Space on the focused button presses it through the keyboard path.
  PressKey(VK_SPACE);
  Pump();
  auto Msgs = Seam.Messages();
  ASSERT_EQ(Msgs.size(), 1u);
  // All 40000 blocks are processed, and 1001 of them, 35000 to 36000 inclusive, are moved.
  EXPECT_EQ(Msgs[0].Text,
            "Смещение тайминга завершено. Диапазон блоков: 35000-36000, Обработано блоков: 40000, смещено "
            "блоков: 1001. Применить изменения?");
  const std::string Now = Text();
  // Finds block N by its number line after a line break and returns it up to and including its
  // closing blank line, or "(missing)".
  auto Block = [&Now](int N) {
    const std::string Head = "\n" + std::to_string(N) + "\r\n";
    const size_t At = Now.find(Head);
    if (At == std::string::npos) return std::string("(missing)");
    return Now.substr(At + 1, Now.find("\r\n\r\n", At) + 4 - At - 1);
  };
  // Blocks at both edges of the range and just outside it are compared first so a failure is
  // readable; the full comparison follows.
  EXPECT_EQ(Block(34999), BlockText(34999, Was));
  EXPECT_EQ(Block(35000), BlockText(35000, Moved));
  EXPECT_EQ(Block(36000), BlockText(36000, Moved));
  EXPECT_EQ(Block(36001), BlockText(36001, Was));
  EXPECT_TRUE(Now == Want) << "some other block changed";
}

// The operations share one kept buffer: after a long text's operation a
// short text's result is exactly its own, a refused result leaves the text,
// and the first operation after opening a file writes into the buffer the
// file was read into.
TEST_F(WholeTextOps, OperationsInARowEachWriteExactlyTheirOwnText) {
  TCuemendForm* F = CuemendForm;
  // Blocks numbered 2 to 301 with trailing spaces on each timing line, so normalisation has
  // numbers and spaces to change.
  std::string Long;
  for (int i = 1; i <= 300; ++i)
    Long += std::to_string(i + 1) + "\r\n00:00:10,000 --> 00:00:12,000  \r\nline of text " +
            std::to_string(i) + "\r\n\r\n";
  const std::string path = TempFile("long.srt");
  WriteBytes(path, Long);
  TextModified = false;
  ASSERT_TRUE(F->OpenFromFile(path));
  DeleteFileW(ToWide(path).c_str());
  // Opening a file leaves the shared result buffer empty but with room for the whole file.
  EXPECT_GE(TextWork.Result.capacity(), Long.size());
  EXPECT_TRUE(TextWork.Result.empty());
  int32_t n = 0;
  TTextLines lines = SplitLines(Long, n);
  // The expected result is computed from the same bytes by the line function.
  const std::string Normal = NormalizeLines(lines, n, TNormOptions{true, true, true}, 0, 0).NewText;
  Seam.Asked.clear();
  Seam.Answer(mrYes);
  F->N26Click(nullptr);
  F->N42->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Text(), Normal);
  // After the operation the buffer is empty again but keeps room for at least the normalised text.
  EXPECT_TRUE(TextWork.Result.empty());
  EXPECT_GE(TextWork.Result.capacity(), Normal.size());

  // What normalising the shifted short text gives.
  const std::string Normalised =
      "1\r\n00:00:02,500 --> 00:00:03,500\r\nAb\r\n\r\n2\r\n00:00:04,500 --> 00:00:05,500\r\nCd\r\n";
  // The steps run in order on one text, each starting from the previous step's result: a shift, a
  // normalisation, a mirroring refused with Cancel, and a mirroring accepted.
  struct {
    const char* Name;
    std::function<void()> Run;
    int Answer;
    std::string Want;
  } steps[] = {
      {"shift",
       [F] {
         F->Edit1->SetText("1");
         F->Edit2->SetText("500");
         F->Edit3->SetText("0");
         F->Edit4->SetText("32000");
         F->BitBtn2->Click();
       },
       mrYes,
       "5\r\n00:00:02,500 --> 00:00:03,500\r\nAb  \r\n\r\n\r\n6\r\n00:00:04,500 --> 00:00:05,500\r\nCd\r\n"},
      {"normalisation",
       [F] {
         F->N26Click(nullptr);
         F->N42->Click();
       },
       mrYes, Normalised},
      {"mirroring refused",
       [F] {
         F->N8Click(nullptr);
         F->N10->Click();
       },
       mrCancel, Normalised},
      {"mirroring",
       [F] {
         F->N8Click(nullptr);
         F->N10->Click();
       },
       mrYes, "1\r\n00:00:02,500 --> 00:00:03,500\r\nbA\r\n\r\n2\r\n00:00:04,500 --> 00:00:05,500\r\ndC\r\n"},
  };
  // Short text with numbers 5 and 6, trailing spaces, an extra blank line and no final break;
  // after every step the buffer must be empty.
  SetText("5\r\n00:00:01,000 --> 00:00:02,000  \r\nAb  \r\n\r\n\r\n6\r\n00:00:03,000 --> 00:00:04,000\r\nCd");
  for (auto& s : steps) {
    SCOPED_TRACE(s.Name);
    Seam.Asked.clear();
    Seam.Answer(s.Answer);
    s.Run();
    ASSERT_EQ(Seam.Messages().size(), 1u);
    EXPECT_EQ(Seam.Messages()[0].DlgType, mtConfirmation);
    EXPECT_EQ(Text(), s.Want);
    EXPECT_TRUE(TextWork.Result.empty());
  }
}
