// Message kinds of the message pane and the message boxes.
#pragma once
#include "MsgDlgTypes.h"

typedef TMsgDlgType TMessKind;
