// Status-bar texts of the editor window, the editor clipboard and the search commands, by
// message number.
#pragma once

#include "editor/document/document_host.h"

namespace tav::win {

enum WindowMessage : unsigned {
  kMsgFound = 40028,
  kMsgTopReached = 40029,
  kMsgEndReached = 40032,
  kMsgCutDone = 40061,
  kMsgCopyDone = 40062,
  kMsgPasteDone = 40063,
  kMsgCutFailed = 40065,
  kMsgCopyFailed = 40066,
  kMsgPasteFailed = 40067,
  kMsgMeasuring = 40095,
  kMsgSaving = 40096,
  kMsgCharacterRefused = 40099,
  kMsgSentenceSelected = 40329,
};

// Shows a message of this layer in the status bar, filled printf-style; numbers this layer
// does not know go to the document layer's table.
void ShowWindowStatus(doc::DocumentHost& host, unsigned number, ...);

}  // namespace tav::win
