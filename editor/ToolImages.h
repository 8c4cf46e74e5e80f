// The design's image numbers of the main window's tool buttons, each with
// the look it stands for; the tool bar maps them to what it shows.
#pragma once

enum TToolImage {
  tiFind = 6,            // the find window closed
  tiFindShown = 7,       // ... and open
  tiRepl = 9,            // the replace window closed
  tiReplShown = 10,      // ... and open
  tiGo = 12,             // the go-to window closed
  tiGoShown = 13,        // ... and open
  tiOpPanelShown = 15,   // the operations panel on
  tiOpPanelHidden = 16,  // ... and off
  tiMessError = 18,      // the last message an error
  tiMessOther = 19       // ... of another kind
};
