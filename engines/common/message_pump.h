// The message pump a long translation runs between its steps, so that the caller's thread
// keeps handling its windows.
#pragma once

namespace tav {

// Handles the pending sends, then takes one waiting posted message and dispatches it. A
// WM_QUIT is not ours to take: it is put back for the caller's own loop. True when a posted
// message was waiting (the next one may be behind it).
bool PumpOneMessage();

}  // namespace tav
