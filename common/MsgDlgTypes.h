// Kinds of messages and message boxes, shared by the portable core and the
// form library; the values are stored as the last message's kind.
#pragma once
#include <cstdint>

enum TMsgDlgType : uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };
