// The look record applied to window controls and read back from a font.
#pragma once
#include <string>

#include "Controls.h"
#include "DatTypes.h"

// Text colour first, then the control's colour, then the font.
void ApplyFontRec(const TTextFontRec& R, TWinControl* Control);
// The control's colour first, then the font with its text colour.
void ApplyFontRecBkFirst(const TTextFontRec& R, TWinControl* Control);
// As ApplyFontRecBkFirst, only on a memo or a rich edit; anything else is left alone.
void ApplyFontRecToEditor(const TTextFontRec& R, TObject* Obj);
// The look and the face name, inside one update of the editor's lines.
void ApplyFontRecAndName(TObject* Obj, const TTextFontRec& R, const std::string& FontName);
// The editor's font takes every property of Font, face name included.
void AssignEditorFont(TObject* Obj, const TFont* Font);
// Charset, height, pitch, size and style; the record's colours stay.
void ReadFontRec(const TFont& Font, TTextFontRec& R);
