// The About box: the program's name as a row of letter pictures, its line,
// its version and a link.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Image.h"
#include "StdCtrls.h"

// The link address of the About box: a placeholder of the reserved
// ".example" domain, which never leads outside the machine.
extern const char* const AboutLinkAddress;

class TCuemendAbtFrm : public TForm {
 public:
  TCuemendAbtFrm();

  // "Cuemend": one picture per letter; the second "e" shares the first's.
  std::unique_ptr<TImage> Image1, Image2, Image3, Image4, Image5, Image6, Image7;
  std::unique_ptr<TLabel> Label1, Label2, Label3;

  std::vector<TImage*> Letters() const;
  void setPics();
  void NormalizeScale();
  void Label3Click(TObject* Sender);
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  void KeepLinkAnchor();
  int FLinkRight = 0, FLinkBottom = 0;
};

extern TCuemendAbtFrm* CuemendAbtFrm;
