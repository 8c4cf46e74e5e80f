// The runs of "Рег+" and "Рег-" over the selected extensions: which
// questions they ask and which extensions they register or give back.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ExtDataObj.h"
#include "MsgDlgTypes.h"

struct TExtRegHooks {
  // Shows a warning box; returns the modal result of the pressed button.
  std::function<int(const std::string& Text, TMsgDlgButtons Buttons)> Ask;
  // Reads the item's state again from the shell registration.
  std::function<void(TExtDataItem* Item)> Refresh;
  // The open command of Ext's type: the program's file name, "*" or empty.
  std::function<std::string(const std::string& Ext)> OwnerCommand;
  // True when done; a failure leaves the state to be read again.
  std::function<bool(const std::string& Ext, const std::string& BackupKey)> Register;
  std::function<bool(const std::string& Ext, const std::string& BackupKey)> Unregister;
};

// "программу \"name\"" or "другую программу" from an open command.
std::string OwnerText(const std::string& Command);

// Both return the extensions whose registry change failed, in order. When
// SoFar is given it is filled as the run goes: a run left by an exception
// leaves there what failed before and the extension it was handling.
std::vector<std::string> RunRegisterExts(const std::vector<TExtDataItem*>& Selected, bool Confirm,
                                         const TExtRegHooks& H, std::vector<std::string>* SoFar = nullptr);
std::vector<std::string> RunUnregisterExts(const std::vector<TExtDataItem*>& Selected, bool Confirm,
                                           const TExtRegHooks& H, std::vector<std::string>* SoFar = nullptr);
// The error after a run with failures; empty when there were none.
std::string RegRunFailureText(bool Register, const std::vector<std::string>& Failed);
