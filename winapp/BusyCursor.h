// The wait cursor over the program's windows while Execute runs. The core's wait-cursor hook
// counts starts and ends here, and every window of the program answers WM_SETCURSOR with
// ClaimCursorWhenBusy, so the pointer stays the wait cursor over each control while the
// windows handle their messages during the run.
#pragma once

#include "platform/win32/WinApi.h"

namespace winapp {

// Starts (true) or ends (false) one wait; nested waits end with the last.
void SetBusyCursor(bool busy);
bool BusyCursorShown();
// For WM_SETCURSOR: sets the wait cursor and returns true while a wait lasts; false (the
// window's own cursor applies) otherwise.
bool ClaimCursorWhenBusy();
// Ends every wait (the hooks are removed).
void ResetBusyCursor();

}  // namespace winapp
