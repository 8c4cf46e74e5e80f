/*
 * Copies a look record (colours, charset, height, pitch, size and style) onto window controls and
 * editor fonts, and reads the font part back into a record. The two apply functions differ only in
 * whether the text colour or the control's colour is set first; both then pass the font fields to
 * one shared helper. The editor entry points act only on a memo or rich edit, and those changing
 * several properties wrap them in one BeginUpdate/EndUpdate pair.
 */
#include "DatTypesWin.h"

#include "ExtCtrls.h"
#include "StdCtrls.h"

namespace {

// Height before size: the size in points decides the height on screen.
void ApplyFontFields(const TTextFontRec& R, TFont& F) {
  F.SetCharset(R.Charset);
  F.SetHeight(R.Height);
  // A stored pitch ordered after fpFixed becomes fpDefault.
  F.SetPitch(R.Pitch <= fpFixed ? (TFontPitch)R.Pitch : fpDefault);
  F.SetSize(R.Size);
  // Only the four style bits are kept; any other bits in the record byte are dropped.
  F.SetStyle(R.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut));
}

// A memo or a rich edit: the editors the looks are for.
TCustomEdit* AsEditor(TObject* Obj) {
  if (auto* m = dynamic_cast<TMemo*>(Obj)) return m;
  if (auto* r = dynamic_cast<TRichEdit*>(Obj)) return r;
  return nullptr;
}

// Calls BeginUpdate when built and EndUpdate when it leaves scope, so the pair stays matched on
// every way out.
struct TLinesUpdate {
  explicit TLinesUpdate(TCustomEdit* E) : Edit(E) { Edit->BeginUpdate(); }
  ~TLinesUpdate() { Edit->EndUpdate(); }
  TCustomEdit* Edit;
};

}  // namespace

void ApplyFontRec(const TTextFontRec& R, TWinControl* Control) {
  if (!Control) return;
  Control->Font.SetColor(R.Color);
  Control->SetColor(R.BkColor);
  ApplyFontFields(R, Control->Font);
}

void ApplyFontRecBkFirst(const TTextFontRec& R, TWinControl* Control) {
  if (!Control) return;
  Control->SetColor(R.BkColor);
  Control->Font.SetColor(R.Color);
  ApplyFontFields(R, Control->Font);
}

void ApplyFontRecToEditor(const TTextFontRec& R, TObject* Obj) {
  if (TCustomEdit* E = AsEditor(Obj)) ApplyFontRecBkFirst(R, E);
}

void ApplyFontRecAndName(TObject* Obj, const TTextFontRec& R, const std::string& FontName) {
  TCustomEdit* E = AsEditor(Obj);
  if (!E) return;
  // One update covers both the look and the face name.
  TLinesUpdate U(E);
  ApplyFontRecToEditor(R, E);
  E->Font.SetName(FontName);
}

void AssignEditorFont(TObject* Obj, const TFont* Font) {
  TCustomEdit* E = AsEditor(Obj);
  if (!E || !Font) return;
  TLinesUpdate U(E);
  E->Font.Assign(*Font);
}

void ReadFontRec(const TFont& Font, TTextFontRec& R) {
  R.Charset = Font.Charset();
  R.Height = Font.Height();
  // Pitch and style are narrowed to bytes; on the way back ApplyFontFields masks the style and
  // replaces an unknown pitch.
  R.Pitch = (uint8_t)Font.Pitch();
  R.Size = Font.Size();
  R.Style = (uint8_t)Font.Style();
}
