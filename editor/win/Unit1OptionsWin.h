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
// A control of the main window, by its member: &MainControl<&TCuemendForm::Edit6>.
template <auto Member>
auto MainControl(TCuemendForm& F) {
  return (F.*Member).get();
}

// A stored value with its place; only these pairings exist, so a value
// always has a place that holds its kind.
template <class T, class P>
struct TOptPlaceOf {
  T TOptValues::*Field;
  P Place;
};
typedef std::variant<TOptPlaceOf<std::string, std::string*>, TOptPlaceOf<int32_t, int32_t*>,
                     TOptPlaceOf<TTextFontRec, TTextFontRec*>, TOptPlaceOf<bool, TControlOf<TCheckBox>>,
                     TOptPlaceOf<int32_t, TControlOf<TUpDown>>, TOptPlaceOf<uint16_t, TControlOf<TUpDown>>,
                     TOptPlaceOf<std::string, TControlOf<TEdit>>,
                     TOptPlaceOf<int32_t, TControlOf<TDateTimePicker>>>
    TOptPlace;

// Runs once the value is set at start (a handler the setting does not fire).
typedef void (*TOptThen)(TCuemendForm&);

struct TOptBinding {
  TOptPlace Place;
  TOptThen Then;
  // The member of TOptValues.
  constexpr TOptField Field() const {
    return std::visit([](auto P) { return TOptField(P.Field); }, Place);
  }
};

// The bound values: check boxes by their state, up-downs by their position
// (a two-byte value held to 0..65535), edits by their text, time pickers as
// milliseconds of the day, variables as they are. A start sets them in the
// order of OptionTable, each found by its field.
TTableRows<TOptBinding> OptionBindings();
// The binding of a stored value; nullptr for a value set by hand.
const TOptBinding* OptionBinding(const TOptField& Field);
// The values ApplyOptions and GatherOptions set by hand.
TTableRows<TOptField> HandSetOptions();
