/*
 * Checks subtitle format detection, the ASS/SSA to SRT conversion and the plan that decides
 * whether a converted text replaces the current one. Inputs are built from small helpers: a script
 * head, dialogue lines and SRT blocks. Most tests are tables of input, expected output and counts.
 * Converted output is also read back through TTextLines and TReporter, so each result is checked
 * to consist of well-formed blocks only. The randomised tests use a fixed-seed linear congruential
 * generator, so every run feeds the same inputs; one of them pins the output by hash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Converts.h"
#include "FndErrReporter.h"
#include "Unit1.h"
#include "MyStrUnit.h"

namespace {

// The blocks and script lines built by these tests end in CR LF.
const std::string CRLF = "\r\n";

class ConvertsTest : public ::testing::Test {
 protected:
  // The case table is filled before each test; cases such as the lower-case "dialogue:" head rely
  // on a case-blind match.
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

// The head ends right after the events format line and its CR LF, so a dialogue line can be
// appended directly; StylesHeader and EventsFormat are the two parts the detection reads.
std::string AssHead(const std::string& StylesHeader, const std::string& EventsFormat) {
  return "[Script Info]\r\nTitle: test\r\nScriptType: v4.00+\r\n\r\n" + StylesHeader +
         "\r\nFormat: Name, Fontname, Fontsize\r\nStyle: Default,Arial,20\r\n\r\n"
         "[Events]\r\n" +
         EventsFormat + "\r\n";
}

// Nine commas precede the text "Hello", the field layout the conversion expects.
const std::string kDlg = "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\r\n";
const std::string kSrtBlock = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n";

// ---------------------------------------------------------------------------

class DetectFormatTest : public ConvertsTest {};

// ASS is chosen by a "[V4+ Styles]" or "[V4 Styles+]" header or by a Layer format line, SSA by
// "[V4 Styles]" with a Marked format line; a text lacking "[Events]" or a dialogue line is no
// format.
TEST_F(DetectFormatTest, Table) {
  const std::string LayerFmt = "Format: Layer, Start, End, Style, Name, Text";
  const std::string MarkedFmt = "Format: Marked, Start, End, Style, Name, Text";
  // 5100 filler characters plus CR LF place the first block's arrow past the part of the text the
  // SRT search reads.
  const std::string Filler(5100, 'x');
  // "[Events]" with N blanks after it, then the Layer format line.
  auto EventsBlanks = [&](int N) {
    // 8 is the length of "[Events]", so the blanks go between the header and its CR LF and push
    // the format line N characters further. With six it is still read as a Layer line; with seven
    // it is not, and the script falls to SSA.
    std::string T = AssHead("[V4 Styles]", LayerFmt);
    T.insert(T.find("[Events]") + 8, std::string(N, ' '));
    return T;
  };
  // "[Script Info]" counts only when it starts by the seventh character. A time line at the very
  // start, its arrow at offset 13, is not SRT. One more filler character loses the arrow. At most
  // five arrows are tried, so four bad ones before a good one still give SRT and five do not. SRT
  // times need a comma.
  struct Case {
    const char* Name;
    std::string Text;
    TSubFormat Want;
  } Cases[] = {
      {"empty", "", sfNone},
      {"srt from block 1", kSrtBlock, sfSrt},
      {"time line first: arrow at 13", "00:00:01,000 --> 00:00:02,000\r\nHello\r\n", sfNone},
      {"ass by styles and format", AssHead("[V4+ Styles]", LayerFmt) + kDlg, sfAss},
      {"ass by format line only", AssHead("[V4 Styles]", LayerFmt) + kDlg, sfAss},
      {"ass by styles header only", AssHead("[V4+ Styles]", MarkedFmt) + kDlg, sfAss},
      {"ssa", AssHead("[V4 Styles]", MarkedFmt) + kDlg, sfSsa},
      {"format line 6 blanks late", EventsBlanks(6) + kDlg, sfAss},
      {"format line 7 blanks late", EventsBlanks(7) + kDlg, sfSsa},
      {"[V4 Styles+] is ass", AssHead("[V4 Styles+]", MarkedFmt) + kDlg, sfAss},
      {"script info at 7", "123456" + AssHead("[V4 Styles]", MarkedFmt) + kDlg, sfSsa},
      {"script info at 8", "1234567" + AssHead("[V4 Styles]", MarkedFmt) + kDlg, sfNone},
      {"no [Events]", "[Script Info]\r\nTitle: x\r\n\r\n" + kDlg, sfNone},
      {"no dialogue line", AssHead("[V4+ Styles]", LayerFmt), sfNone},
      {"arrow ends at 5119", std::string(5100, 'x') + "\r\n00:00:01,000 --> 00:00:02,000\r\n", sfSrt},
      {"arrow ends at 5120", std::string(5101, 'x') + "\r\n00:00:01,000 --> 00:00:02,000\r\n", sfNone},
      {"arrows beyond 5119", Filler + "\r\n" + kSrtBlock + kSrtBlock, sfNone},
      {"good arrow after four bad", "Intro line number one x --> a --> b --> c --> d\r\n" + kSrtBlock, sfSrt},
      {"good arrow after five bad", "Intro line number one x --> a --> b --> c --> d --> e\r\n" + kSrtBlock,
       sfNone},
      {"dot instead of comma", "1\r\n00:00:01.000 --> 00:00:02.000\r\n", sfNone},
  };
  for (const auto& C : Cases) EXPECT_EQ(DetectFormat(C.Text), C.Want) << C.Name;
}

// The same cues are read from a list of lines without their line ends; a single empty line is no
// format.
TEST_F(DetectFormatTest, FromTheLineCopy) {
  const std::vector<std::string> Ass = {"[Script Info]",
                                        "",
                                        "[V4+ Styles]",
                                        "Format: Name",
                                        "",
                                        "[Events]",
                                        "Format: Layer, Start",
                                        "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,A",
                                        ""};
  EXPECT_EQ(DetectFormatOfLines(Ass), sfAss);
  EXPECT_EQ(DetectFormatOfLines({"1", "00:00:01,000 --> 00:00:02,000", "Hi", ""}), sfSrt);
  EXPECT_EQ(DetectFormatOfLines({""}), sfNone);
}

TEST_F(DetectFormatTest, FormatNames) {
  EXPECT_EQ(FormatName(sfSrt, true), "srt");
  EXPECT_EQ(FormatName(sfAss, false), "ASS");
  EXPECT_EQ(FormatName(sfSsa, true), "ssa");
  EXPECT_EQ(FormatName(sfNone, true), "???");
  EXPECT_EQ(FormatName(static_cast<TSubFormat>(7), false), "???");
}

// ---------------------------------------------------------------------------

class ConvertAssTest : public ConvertsTest {};

// Dlg writes eight commas itself, and callers pass the text with a leading comma as the ninth. So
// Dlg(T1, ",") is an event with empty text, and Dlg(T1, ",,") one whose text is ",".
std::string Dlg(const std::string& Times, const std::string& Text) {
  return "Dialogue: 0," + Times + ",Default,,0,0,0," + Text;
}
// Number, time line, text and a closing empty line, all ending in CR LF.
std::string Block(int N, const std::string& Times, const std::string& Text) {
  return std::to_string(N) + CRLF + Times + CRLF + Text + CRLF + CRLF;
}
// What the conversion writes is blocks and nothing else: no text outside a
// block, no empty block, no blank line inside a block, no line ending in a
// blank (the statistics would suggest normalising it).
void ExpectCleanBlocks(const std::string& Out, int32_t Blocks, const std::string& Name) {
  // Assign splits Out into lines and returns how many; the reporter must then scan them
  // successfully.
  TTextLines Lines;
  bool TrailEmpty = false;
  const int32_t Count = Lines.Assign(Out, TrailEmpty);
  TReporter R;
  ASSERT_TRUE(R.Scan(Lines, Count, 500, 20)) << Name;
  EXPECT_EQ(R.BlockCount, Blocks) << Name;
  EXPECT_EQ(R.TextOutside, 0) << Name;
  EXPECT_EQ(R.EmptyBlocks, 0) << Name;
  EXPECT_EQ(R.ExtraEmptyLines, 0) << Name;
  EXPECT_EQ(R.TrailingBlanks, 0) << Name;
  // Glued blocks, time lines read as text and bad times are summed, as all three must be zero.
  EXPECT_EQ(R.GluedBlocks + R.TimeAsText + R.BadTimes, 0) << Name;
}

// T1 and S1 hold the same times: a fraction of 50 centiseconds becomes 500 milliseconds and the
// hour gains a leading zero.
const std::string T1 = "0:00:01.50,0:00:04.00";
const std::string S1 = "00:00:01,500 --> 00:00:04,000";

// Every third word (I % 3 == 0, from the first) ends in a hard space, the others carry an italic
// tag and a blank. Tags drop and hard spaces become blanks, so LongOut is "word " 2000 times with
// the final blank cut.
TEST_F(ConvertAssTest, LinesTable) {
  std::string LongIn, LongOut;
  for (int I = 0; I < 2000; ++I) {
    LongIn += I % 3 ? "{\\i1}word " : "word\\h";
    LongOut += "word ";
  }
  LongOut.pop_back();
  // Fewer fields than a dialogue line needs, though text follows its last comma; it must count as
  // one error.
  const std::string Eight = "Dialogue: 0,0:00:01.50,0:00:04.00,Default,0,0,0,Text\r\n";
  struct Case {
    // Lines starting with ";", "!:" or "//" are skipped without error. "Dialogue" found anywhere
    // on a line starts an event, so a comment or style line containing it is an error. Only CR LF
    // or a lone CR end a line, so after a bare LF the next event becomes text of the first block.
    // A last line without a line end still converts.
    const char* Name;
    // One or two fraction digits are centiseconds (".5" and ".05" both give 050 ms), three are
    // milliseconds, four are an error. Hours must stay below 100, while minutes and seconds are
    // taken up to 99. A blank may lead a number but not follow it, and a sign or a "$" prefix is
    // an error.
    std::string In;
    // Braced groups are dropped up to their first "}", while an unclosed "{" or a lone "}" stays
    // as text. \N and \n break lines, \h is a blank, and other backslashes stay. Blanks before a
    // break or at the end, blanks after a break and empty lines vanish, but blanks leading the
    // text stay. \p with a non-zero number hides text until \p0; \p alone changes nothing.
    std::string Out;
    // An event with malformed fields or times, or whose text comes out empty, counts as one error
    // and writes no block; a script with no event gives neither.
    int32_t Blocks, Errors;
  } Cases[] = {
      {"basic, no final break", Dlg(T1, ",Hello\\NWorld"),
       "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n", 1, 0},
      {"numbered in order", Dlg(T1, ",A") + CRLF + Dlg("0:00:00.00,0:00:01.00", ",B") + CRLF,
       Block(1, S1, "A") + Block(2, "00:00:00,000 --> 00:00:01,000", "B"), 2, 0},
      {"lower case, one char", "dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,X\r\n", Block(1, S1, "X"),
       1, 0},
      {"comment lines skipped",
       ";" + Dlg(T1, ",A") + CRLF + "!:" + Dlg(T1, ",B") + CRLF + "//" + Dlg(T1, ",C") + CRLF +
           Dlg(T1, ",D") + CRLF,
       Block(1, S1, "D"), 1, 0},
      {"mid-line occurrence counts",
       "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Dialogue here\r\n" + Dlg(T1, ",D"),
       Block(1, S1, "D"), 1, 1},
      {"style named Dialogue",
       "Style: Dialogue,Arial,20,&H00FFFFFF,&H000000FF,0,0,0,0,100,100,0,0,1,2,2,2\r\n", "", 0, 1},
      {"too few commas", "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0\r\n", "", 0, 1},
      {"10 commas and no text", Dlg(T1, ",,"), Block(1, S1, ","), 1, 0},
      {"empty text", Dlg(T1, ","), "", 0, 1},
      {"italic tags", Dlg(T1, ",{\\i1}Text{\\i0}"), Block(1, S1, "Text"), 1, 0},
      {"position tag", Dlg(T1, ",{\\an8}Top"), Block(1, S1, "Top"), 1, 0},
      {"each group on its own", Dlg(T1, ",{\\i1}A{\\i0} B"), Block(1, S1, "A B"), 1, 0},
      {"unclosed brace still breaks", Dlg(T1, ",Hello {x\\Nthere"), Block(1, S1, "Hello {x\r\nthere"), 1, 0},
      {"closed then unclosed", Dlg(T1, ",{\\b1}A{x\\nB"), Block(1, S1, "A{x\r\nB"), 1, 0},
      {"only tags", Dlg(T1, ",{\\i1}{\\i0}"), "", 0, 1},
      {"tags around a blank", Dlg(T1, ",{\\i1} {\\i0}"), "", 0, 1},
      {"only blanks and breaks left", Dlg(T1, ",{\\a} \\N {\\b}"), "", 0, 1},
      {"edge break marks", Dlg(T1, ",\\N\\nHi\\N\\N"), Block(1, S1, "Hi"), 1, 0},
      {"blanks after break", Dlg(T1, ",A\\N   B\\n C"), Block(1, S1, "A\r\nB\r\nC"), 1, 0},
      {"trailing tag and blanks", Dlg(T1, ",End  {\\i0}"), Block(1, S1, "End"), 1, 0},
      {"one fraction digit", Dlg("0:00:01.5,0:00:04.05", ",T"),
       Block(1, "00:00:01,050 --> 00:00:04,050", "T"), 1, 0},
      {"three fraction digits", Dlg("0:00:01.123,0:00:04.999", ",T"),
       Block(1, "00:00:01,123 --> 00:00:04,999", "T"), 1, 0},
      {"four fraction digits", Dlg("0:00:01.1234,0:00:04.00", ",T"), "", 0, 1},
      {"minutes unlimited below 100", Dlg("0:75:00.00,12:99:99.99", ",T"),
       Block(1, "00:75:00,000 --> 12:99:99,990", "T"), 1, 0},
      {"leading blank in a piece", "Dialogue: 0, 1:02:03.40, 1:02:05.00,Default,,0,0,0,,T",
       Block(1, "01:02:03,400 --> 01:02:05,000", "T"), 1, 0},
      {"hours above 99", Dlg("100:00:00.00,100:00:01.00", ",T"), "", 0, 1},
      {"huge hours", Dlg("99999999999:00:00.00,0:00:01.00", ",T"), "", 0, 1},
      {"negative start", Dlg("-1:00:00.00,0:00:01.00", ",T"), "", 0, 1},
      {"negative fraction", Dlg("0:00:00.-5,0:00:01.00", ",T"), "", 0, 1},
      {"plus sign", Dlg("+0:00:00.00,0:00:01.00", ",T"), "", 0, 1},
      {"hex digits", Dlg("$A:00:00.00,0:00:01.00", ",T"), "", 0, 1},
      {"blank after digits", Dlg("0 :00:00.00,0:00:01.00", ",T"), "", 0, 1},
      {"no end time", "Dialogue: 0,0:00:01.50", "", 0, 1},
      {"surrounding blanks trimmed", "  " + Dlg(T1, ",Hi") + " \t\r\n", Block(1, S1, "Hi"), 1, 0},
      // No empty or blank line inside a block, wherever the breaks stand.
      {"two breaks in a row", Dlg(T1, ",A\\N\\NB"), Block(1, S1, "A\r\nB"), 1, 0},
      {"a blank between breaks", Dlg(T1, ",A\\N \\N B"), Block(1, S1, "A\r\nB"), 1, 0},
      {"break after a leading tag", Dlg(T1, ",{\\an8}\\NTop"), Block(1, S1, "Top"), 1, 0},
      {"break after italic on", Dlg(T1, ",{\\i1}\\NA"), Block(1, S1, "A"), 1, 0},
      {"tab before a leading break", Dlg(T1, ",\t\\NA"), Block(1, S1, "A"), 1, 0},
      {"tab between breaks", Dlg(T1, ",A\\N\t\\NB"), Block(1, S1, "A\r\nB"), 1, 0},
      {"break before a closing tag", Dlg(T1, ",A\\N{\\b1}"), Block(1, S1, "A"), 1, 0},
      {"tag between breaks", Dlg(T1, ",A\\N{\\b1}\\nB"), Block(1, S1, "A\r\nB"), 1, 0},
      {"blanks kept inside a line", Dlg(T1, ",A\t B\\NC"), Block(1, S1, "A\t B\r\nC"), 1, 0},
      {"blanks before a break cut", Dlg(T1, ",A\t \\NB"), Block(1, S1, "A\r\nB"), 1, 0},
      {"blanks before a last break cut", Dlg(T1, ",{\\an8}Top \\n"), Block(1, S1, "Top"), 1, 0},
      {"hard space before a break cut", Dlg(T1, ",A\\h\\NB \\h\\N \\N"), Block(1, S1, "A\r\nB"), 1, 0},
      {"hard space", Dlg(T1, ",A\\hB"), Block(1, S1, "A B"), 1, 0},
      {"hard spaces only around a break", Dlg(T1, ",\\h\\NA\\N\\h"), Block(1, S1, "A"), 1, 0},
      {"only hard spaces", Dlg(T1, ",\\h\\h"), "", 0, 1},
      // Drawings are shapes, not dialogue.
      {"only a drawing", Dlg(T1, ",{\\p1}m 0 0 l 100 0 100 100{\\p0}"), "", 0, 1},
      {"drawing never switched off", Dlg(T1, ",{\\p2}m 0 0\\N l 1 1"), "", 0, 1},
      {"text after a drawing", Dlg(T1, ",{\\p1}m 0 0 l 1 1{\\p0}Text"), Block(1, S1, "Text"), 1, 0},
      {"drawing between lines", Dlg(T1, ",A{\\p10}m 0 0{\\p0}\\NB"), Block(1, S1, "A\r\nB"), 1, 0},
      {"drawing off in the same group", Dlg(T1, ",{\\p1\\p0}T"), Block(1, S1, "T"), 1, 0},
      {"pos and pbo are no drawing", Dlg(T1, ",{\\pos(10,10)\\pbo5}Hi"), Block(1, S1, "Hi"), 1, 0},
      {"no dialogue at all", "[Script Info]\r\nTitle: x\r\n", "", 0, 0},
      // The edges of the text reading.
      {"unclosed brace first", Dlg(T1, ",{abc"), Block(1, S1, "{abc"), 1, 0},
      {"unclosed brace after a group", Dlg(T1, ",{\\i1}A{b\\hc"), Block(1, S1, "A{b c"), 1, 0},
      {"closing brace alone", Dlg(T1, ",A}B"), Block(1, S1, "A}B"), 1, 0},
      {"brace inside a group", Dlg(T1, ",{a{b}C"), Block(1, S1, "C"), 1, 0},
      {"backslash last", Dlg(T1, ",A\\"), Block(1, S1, "A\\"), 1, 0},
      {"blank and backslash last", Dlg(T1, ",A \\"), Block(1, S1, "A \\"), 1, 0},
      {"backslash alone", Dlg(T1, ",\\"), Block(1, S1, "\\"), 1, 0},
      {"other escape", Dlg(T1, ",A\\xB\\\\C"), Block(1, S1, "A\\xB\\\\C"), 1, 0},
      {"backslash before a group", Dlg(T1, ",A\\{\\i1}B"), Block(1, S1, "A\\B"), 1, 0},
      {"break inside a group", Dlg(T1, ",{\\N}A{B\\n}C"), Block(1, S1, "AC"), 1, 0},
      {"break after a group", Dlg(T1, ",A{\\i1}\\NB"), Block(1, S1, "A\r\nB"), 1, 0},
      {"break between groups", Dlg(T1, ",A{\\i1}\\N{\\i0}B"), Block(1, S1, "A\r\nB"), 1, 0},
      {"hard space after a break", Dlg(T1, ",A\\N\\hB"), Block(1, S1, "A\r\nB"), 1, 0},
      {"blanks around breaks", Dlg(T1, ",A \\N  B  \\N C "), Block(1, S1, "A\r\nB\r\nC"), 1, 0},
      {"leading blanks kept", Dlg(T1, ",  A"), Block(1, S1, "  A"), 1, 0},
      {"blanks only", Dlg(T1, ",   "), "", 0, 1},
      {"break in a drawing", Dlg(T1, ",A{\\p1}\\N{\\p0}B"), Block(1, S1, "AB"), 1, 0},
      {"hard space in a drawing", Dlg(T1, ",A{\\p1}m 0 0\\h{\\p0}B"), Block(1, S1, "AB"), 1, 0},
      {"blank after a drawing kept", Dlg(T1, ",{\\p1}x{\\p0} B"), Block(1, S1, " B"), 1, 0},
      {"drawing number last in a group", Dlg(T1, ",{\\i1\\p1}x{\\p0\\i0}y"), Block(1, S1, "y"), 1, 0},
      {"p without a number", Dlg(T1, ",{\\p}A"), Block(1, S1, "A"), 1, 0},
      {"drawing left on", Dlg(T1, ",{\\p1}A{\\p}B"), "", 0, 1},
      {"unclosed brace in a drawing", Dlg(T1, ",A{\\p1}B{C"), Block(1, S1, "A"), 1, 0},
      {"8 commas", Eight, "", 0, 1},
      {"LF line ends", Dlg(T1, ",A") + "\n" + Dlg(T1, ",B") + "\n", Block(1, S1, "A\n" + Dlg(T1, ",B")), 1,
       0},
      {"lone CR line ends", Dlg(T1, ",A") + "\r" + Dlg(T1, ",B"), Block(1, S1, "A") + Block(2, S1, "B"), 2,
       0},
      {"CR LF then no end", Dlg(T1, ",A") + CRLF + Dlg(T1, ",B"), Block(1, S1, "A") + Block(2, S1, "B"), 2,
       0},
      {"long line", Dlg(T1, "," + LongIn), Block(1, S1, LongOut), 1, 0},
  };
  for (const auto& C : Cases) {
    std::string Out;
    TConvertReport R = ConvertAssToSrt(C.In, "ass", Out);
    EXPECT_EQ(Out, C.Out) << C.Name;
    EXPECT_EQ(R.Blocks, C.Blocks) << C.Name;
    EXPECT_EQ(R.Errors, C.Errors) << C.Name;
    // Also run on empty output, where the reader must find zero blocks.
    ExpectCleanBlocks(Out, R.Blocks, C.Name);
  }
}

// Random events built from the pieces that trouble the conversion: every
// result reads back as blocks only, none of them empty.
TEST_F(ConvertAssTest, ResultsReadBackAsCleanBlocks) {
  // Text, blanks, breaks, hard spaces, groups, drawing switches, stray braces and a lone
  // backslash, combined at random.
  const char* const Pieces[] = {"A",       "bc",     " ",      "\t",    "\\N", "\\n", "\\h", "{\\i1}",
                                "{\\an8}", "{\\p1}", "{\\p0}", "m 0 0", "{",   "}",   "\\",  "{\\pos(1,2)}"};
  const size_t NPieces = sizeof(Pieces) / sizeof(Pieces[0]);
  uint32_t Seed = 12345;
  // The shift keeps the generator's upper bits; with the fixed seed the same 3000 events are built
  // on every run.
  auto Next = [&Seed] { return (Seed = Seed * 1103515245u + 12345u) >> 16; };
  std::string In;
  int32_t Events = 0;
  for (int I = 0; I < 3000; ++I) {
    std::string Text;
    // Zero to six pieces per event, so some events have empty text and must fail.
    for (uint32_t K = Next() % 7; K > 0; --K) Text += Pieces[Next() % NPieces];
    In += Dlg(T1, "," + Text) + CRLF;
    ++Events;
  }
  std::string Out;
  TConvertReport R = ConvertAssToSrt(In, "ass", Out);
  // Blocks and errors together account for every event.
  EXPECT_EQ(R.Blocks + R.Errors, Events);
  // More than half of the events must still convert.
  EXPECT_GT(R.Blocks, Events / 2);
  ExpectCleanBlocks(Out, R.Blocks, "random events");
}

// Heads alternate between "Dialogue:" and "dialogue:", and numbering runs from 1 to 100 across
// both.
TEST_F(ConvertAssTest, BlockNumbersCarry) {
  std::string In, Want;
  for (int I = 1; I <= 100; ++I) {
    In += (I % 2 ? "Dialogue: 0," : "dialogue: 0,") + T1 + ",Default,,0,0,0,,L" + CRLF;
    Want += Block(I, S1, "L");
  }
  std::string Out;
  EXPECT_EQ(ConvertAssToSrt(In, "ass", Out).Blocks, 100);
  EXPECT_EQ(Out, Want);
}

// Many "Dialogue" words on one line are read in one pass, not one pass each.
TEST_F(ConvertAssTest, LongLinesStayLinear) {
  std::string Words;
  // 1.6 million characters of repeated "Dialogue" on one comment line: the line is skipped and
  // only the event after it counts.
  for (int I = 0; I < 200000; ++I) Words += "Dialogue";
  std::string Out;
  TConvertReport R = ConvertAssToSrt(";" + Words + CRLF + Dlg(T1, ",A"), "ass", Out);
  EXPECT_EQ(R.Blocks, 1);
  EXPECT_EQ(R.Errors, 0);
  // Lone CRs: each occurrence is a line of its own, found mid-line.
  std::string LoneCr = "x";
  // Each "\rDialogue" is a line with no fields, so all 200000 fail and nothing is written; the
  // leading "x" holds no event.
  for (int I = 0; I < 200000; ++I) LoneCr += "\rDialogue";
  Out.clear();
  R = ConvertAssToSrt(LoneCr, "ass", Out);
  EXPECT_EQ(R.Errors, 200000);
  EXPECT_EQ(Out, "");
}

// The shortest events make blocks longer than themselves once the numbers
// grow: the result outgrows any room taken by the script's size.
TEST_F(ConvertAssTest, BlocksLongerThanEvents) {
  // Each event is 41 bytes and its block 38 bytes plus the number's digits, so from block 1000 on
  // (42 bytes) each block is longer than its event.
  const std::string Zero = "00:00:00,000 --> 00:00:00,000";
  std::string In, Want;
  for (int I = 1; I <= 20000; ++I) {
    // No blank after the colon and empty fields still make a valid event: nine commas, then the
    // text "x".
    In += "Dialogue:,0:00:00.00,0:00:00.00,,,,,,,x\r\n";
    Want += Block(I, Zero, "x");
  }
  ASSERT_GT(Want.size(), In.size());
  std::string Out;
  EXPECT_EQ(ConvertAssToSrt(In, "ass", Out).Blocks, 20000);
  EXPECT_EQ(Out, Want);
}

// A result buffer kept from an earlier conversion: its bytes are written
// over, nothing of the old result shows.
TEST_F(ConvertAssTest, KeptBufferWrittenOver) {
  // Out keeps the capacity of 100000 '#' characters at length zero; the exact expected block shows
  // none of them in the result.
  std::string Out(100000, '#');
  Out.clear();
  ConvertAssToSrt(Dlg(T1, ",A \\N B"), "ass", Out);
  EXPECT_EQ(Out, Block(1, S1, "A\r\nB"));
  // An event whose text is only a tag writes nothing, so the earlier content stays as it was.
  Out.assign("head");
  ConvertAssToSrt(Dlg(T1, ",{\\i1}"), "ass", Out);
  EXPECT_EQ(Out, "head");
}

// Generated scripts of mixed events, the result of each group pinned by its
// FNV-1a hash: any change in what the conversion writes shows here.
TEST_F(ConvertAssTest, GeneratedScriptsPinned) {
  // Besides the random test's pieces: commas, a bare LF and CR, control bytes, a byte above 127,
  // "\H", "{\p}", a long run of letters and a break inside a drawing group.
  const char* const Pieces[] = {"A",
                                "bc",
                                " ",
                                "\t",
                                "\\N",
                                "\\n",
                                "\\h",
                                "\\H",
                                "{\\i1}",
                                "{\\an8}",
                                "{\\p1}",
                                "{\\p0}",
                                "{\\p}",
                                "m 0 0",
                                "{",
                                "}",
                                "\\",
                                "{\\pos(1,2)}",
                                ",",
                                "\n",
                                "\r",
                                "\xA8",
                                "\x01",
                                "{\\p2\\N}",
                                "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};
  // "Dialogue: 0," is listed twice, so it is drawn twice as often; the others bring lower case
  // without a blank, a comment, a commented-out event and leading blanks.
  const char* const Heads[] = {"Dialogue: 0,",  "dialogue:0,",    "Comment: 0,",
                               ";Dialogue: 0,", "  Dialogue: 0,", "Dialogue: 0,"};
  // Includes times with blanks, with one-digit fields, with a letter among the seconds, and a line
  // that stops after the start time.
  const char* const Times[] = {"0:00:01.50,0:00:04.00",
                               "1:02:03.4,1:02:05.123",
                               " 0:00:01.50, 0:00:02.00",
                               "12:34:56.78,23:59:59.99",
                               "0:0:1.5,0:0:2.5",
                               "0:00:01.50,0:00:0x.00",
                               "0:00:01.50"};
  // The ninth comma in place, one comma short, one extra, or only the comma after the times.
  const char* const Fields[] = {",Default,,0,0,0,,", ",Default,,0,0,0,", ",Default,,0,0,0,,,", ","};
  // CR LF appears three times, so it is drawn as often as bare LF, lone CR and no line end
  // together.
  const char* const Ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", ""};
  const size_t NP = sizeof(Pieces) / sizeof(*Pieces);
  uint32_t Seed = 20240601u;
  // Next(N) draws a value below N from the fixed-seed generator; Pick draws an element of an array
  // of N entries.
  auto Next = [&Seed](uint32_t N) { return ((Seed = Seed * 1103515245u + 12345u) >> 16) % N; };
  auto Pick = [&](const char* const* A, size_t N) { return A[Next(static_cast<uint32_t>(N))]; };
  // 64-bit FNV-1a: XOR each byte in, then multiply by the FNV prime; H carries the running hash so
  // calls chain.
  auto Fnv = [](const std::string& S, uint64_t H) {
    for (unsigned char C : S) H = (H ^ C) * 1099511628211ull;
    return H;
  };
  // One hash per group of 200 events; the seed and the order of every array above fix the inputs,
  // so changing any of them changes the expected values.
  const uint64_t Want[] = {
      0x1e99cfb86ee23715ull, 0xf866f2eb038fec84ull, 0x0423a8e0bd4901ffull, 0x71d9a9af89dbf687ull,
      0x4eadb8a9291d4067ull, 0x673f8d05cfe82a85ull, 0x1228c1be1cdb25b4ull, 0xdbd9b38ab119cf0full,
      0x47fa514a40526586ull, 0xa267c15d560d781aull, 0x4eee9217dbb3ab05ull, 0x89aa3cad02815775ull,
      0x61755e69b924e048ull, 0x17680688f6912c67ull, 0x5600af45721cb8cfull, 0x4bb8f776dc6fc4a3ull};
  for (size_t G = 0; G < sizeof(Want) / sizeof(*Want); ++G) {
    std::string In;
    for (int E = 0; E < 200; ++E) {
      In += Pick(Heads, 6);
      In += Pick(Times, 7);
      In += Pick(Fields, 4);
      for (uint32_t K = Next(9); K > 0; --K) In += Pieces[Next(NP)];
      In += Pick(Ends, 6);
    }
    std::string Out;
    const TConvertReport R = ConvertAssToSrt(In, "ass", Out);
    // The output is hashed from the FNV offset basis, then the "Blocks/Errors" counts are folded
    // into the same hash.
    const uint64_t H =
        Fnv(std::to_string(R.Blocks) + "/" + std::to_string(R.Errors), Fnv(Out, 14695981039346656037ull));
    // A failure prints the group's whole input.
    EXPECT_EQ(H, Want[G]) << "group " << G << ":\n" << In;
  }
}

// The result is appended after what Out already holds.
TEST_F(ConvertAssTest, AppendsToResult) {
  std::string Out = "x";
  ConvertAssToSrt(Dlg(T1, ",A"), "ass", Out);
  EXPECT_EQ(Out, "x" + Block(1, S1, "A"));
}

// Kind is information only when at least one block was written and no error occurred; any error,
// or no block at all, gives a warning. The message names the source format as passed in.
TEST_F(ConvertAssTest, ReportTextAndKind) {
  struct Case {
    std::string In;
    const char* Name;
    std::string Mess;
    TMessKind Kind;
  } Cases[] = {
      {Dlg(T1, ",A") + CRLF + Dlg(T1, ",B"), "ass",
       "Конвертация из ass в srt: Блоков добавлено: 2, ошибок при конвертации: 0", mtInformation},
      {Dlg(T1, ",A") + CRLF + Dlg(T1, ","), "ssa",
       "Конвертация из ssa в srt: Блоков добавлено: 1, ошибок при конвертации: 1", mtWarning},
      {Dlg(T1, ","), "ass", "Конвертация из ass в srt: Блоков добавлено: 0, ошибок при конвертации: 1",
       mtWarning},
      {"nothing", "ass", "Конвертация из ass в srt: Блоков добавлено: 0, ошибок при конвертации: 0",
       mtWarning},
  };
  for (const auto& C : Cases) {
    std::string Out;
    TConvertReport R = ConvertAssToSrt(C.In, C.Name, Out);
    EXPECT_EQ(R.Mess, C.Mess);
    EXPECT_EQ(R.Kind, C.Kind) << C.Mess;
  }
}

// Whole files as they come: attachments after the events, bad events.
TEST_F(ConvertAssTest, WholeFileWithAttachments) {
  // Events are written in file order, not sorted by start time. The Comment line is skipped
  // without error, and the [Fonts] section after the events adds none.
  const std::string Text = AssHead("[V4+ Styles]",
                                   "Format: Layer, Start, End, Style, Name, MarginL, MarginR, "
                                   "MarginV, Effect, Text") +
                           "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,Second\r\n"
                           "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,note\r\n"
                           "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1}First{\\i0}\r\n"
                           "\r\n[Fonts]\r\nfontname: a_0.ttf\r\nM)%&7-4%N*U,D5#I.UIP>GQ=\r\n";
  ASSERT_EQ(DetectFormat(Text), sfAss);
  std::string Out;
  TConvertReport R = ConvertAssToSrt(Text, "ass", Out);
  EXPECT_EQ(Out, Block(1, "00:00:05,000 --> 00:00:06,000", "Second") +
                     Block(2, "00:00:01,000 --> 00:00:02,000", "First"));
  EXPECT_EQ(R.Errors, 0);
  // The result must itself be detected as SRT.
  EXPECT_EQ(DetectFormat(Out), sfSrt);
}

// ---------------------------------------------------------------------------

class ConvertTextPlanTest : public ConvertsTest {};

// A text this short gets neither message nor replacement, even with the current format given as
// SRT. An unknown format and a text already in SRT are refused with a message. A conversion that
// writes no block reports but keeps the text with NewText empty; only one that writes a block sets
// Replace.
TEST_F(ConvertTextPlanTest, RefusalsAndReplacement) {
  const std::string Ass = AssHead("[V4+ Styles]", "Format: Layer, Start") + Dlg(T1, ",Hi");
  struct Case {
    const char* Name;
    std::string Text;
    TSubFormat Current;
    bool HasMess, Replace;
    std::string Mess;
    std::string NewText;
  } Cases[] = {
      {"short text", "123456789 \r\n\r\n", sfSrt, false, false, "", ""},
      {"unknown", "just some words here", sfNone, true, false,
       "Формат текста не удалось определить. Невозможно выполнить конвертацию!", ""},
      {"already srt", kSrtBlock, sfSrt, true, false,
       "Текст уже имеет формат субтитров SRT. Опреация отменена!", ""},
      {"ass", Ass, sfAss, true, true,
       "Конвертация из ass в srt: Блоков добавлено: 1, ошибок при конвертации: 0", Block(1, S1, "Hi")},
      {"nothing converts: text kept", AssHead("[V4 Styles]", "Format: Marked") + Dlg(T1, ","), sfSsa, true,
       false, "Конвертация из ssa в srt: Блоков добавлено: 0, ошибок при конвертации: 1", ""},
  };
  for (const auto& C : Cases) {
    TConvertPlan P = ConvertTextPlan(C.Text, C.Current, sfSrt);
    EXPECT_EQ(P.HasMess, C.HasMess) << C.Name;
    EXPECT_EQ(P.Replace, C.Replace) << C.Name;
    EXPECT_EQ(P.Mess, C.Mess) << C.Name;
    EXPECT_EQ(P.NewText, C.NewText) << C.Name;
  }
  // Kind follows the conversion report: information for a clean conversion, warning when no block
  // comes out.
  EXPECT_EQ(ConvertTextPlan(Ass, sfAss, sfSrt).Kind, mtInformation);
  EXPECT_EQ(ConvertTextPlan(AssHead("[V4 Styles]", "F") + Dlg(T1, ","), sfSsa, sfSrt).Kind, mtWarning);
}

}  // namespace
