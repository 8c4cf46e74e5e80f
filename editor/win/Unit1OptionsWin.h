// Where each stored value lives on the window side: a program variable or a
// control of one of the windows. ApplyOptions and GatherOptions copy the
// bound values through this table and set the rest by hand.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "Unit1Options.h"

class TCuemendForm;

// A control of the main window or of another window (nullptr while that
// window is not built: its value then travels from start to close as read).
template <class C>
using TControlOf = C* (*)(TCuemendForm&);

typedef std::variant<std::string*, int32_t*, TTextFontRec*, TControlOf<TCheckBox>, TControlOf<TUpDown>,
                     TControlOf<TEdit>, TControlOf<TDateTimePicker>>
    TOptPlace;

// Runs once the value is set at start (a handler the setting does not fire).
typedef void (*TOptThen)(TCuemendForm&);

struct TOptBinding {
  TOptField Field;  // the member of TOptValues
  TOptPlace Place;
  TOptThen Then;
};

// The bound values in the order of OptionTable: check boxes by their state,
// up-downs by their position (a two-byte value held to 0..65535), edits by
// their text, time pickers as milliseconds of the day, variables as they are.
const std::vector<TOptBinding>& OptionBindings();
// The values ApplyOptions and GatherOptions set by hand.
const std::vector<TOptField>& HandSetOptions();
