// Kinds of messages and message boxes, shared by the portable core and the
// form library; the values are stored as the last message's kind.
#pragma once
#include <cstdint>

enum TMsgDlgType : uint8_t {
  mtWarning = 0,
  mtError = 1,
  mtInformation = 2,
  mtConfirmation = 3,
  mtCustom = 4
};

enum TMsgDlgBtn : unsigned {
  mbYes = 1,
  mbNo = 2,
  mbOK = 4,
  mbCancel = 8,
  mbAbort = 16,
  mbRetry = 32,
  mbIgnore = 64,
  mbAll = 128,
  mbNoToAll = 256,
  mbYesToAll = 512,
  mbHelp = 1024
};
typedef unsigned TMsgDlgButtons;
const TMsgDlgButtons mbOKButton = mbOK;
const TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
const TMsgDlgButtons mbYesNo = mbYes | mbNo;
const TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
enum TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10
};
