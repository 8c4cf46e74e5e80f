// The replace window: stays on top without a modal loop; replaces the
// found text, replaces all in one undoable step, undoes every replacement
// made since it opened, and keeps a remembered pair of field values.
#pragma once
#include <memory>
#include <string>

#include "ToolWindow.h"

class TReplform : public TFindWindow {
 public:
  TReplform();
  ~TReplform() override;

  std::unique_ptr<TLabel> Label2;
  std::unique_ptr<TEdit> Edit2;
  std::unique_ptr<TButton> Button2, Button3, Button4, Button5;
  std::unique_ptr<TButton> Button6, Button8, Button7, Button9, Button10;

  void SetStart();
  void SetEditsButtons();
  void SetSelButton();
  void SetUndo(const std::string& S);

  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button9Click(TObject* Sender);
  void Button10Click(TObject* Sender);
  void Edit1Change(TObject* Sender);
  void Edit2Change(TObject* Sender);

 protected:
  // The full undo goes with the window.
  void Closing() override;

 private:
  // Fills the fields as one step: the enabling rule runs once at the end.
  template <class F>
  void UpdateEdits(F&& Fill);
};

extern TReplform* Replform;
// The remembered pair of "Что:" and "Чем:".
extern std::string ReplMemWhat;
extern std::string ReplMemWith;
// The whole text before the first replacement since the window opened.
extern std::string FullUndoText;
// A whole new text in the editor (a file opened, a file inserted, the
// remembered text restored): the full undo must never bring back the old one.
void ForgetFullUndo();
extern bool EditsUpdating;
