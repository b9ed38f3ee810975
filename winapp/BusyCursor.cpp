#include "winapp/BusyCursor.h"

namespace winapp {

namespace {

int waits = 0;  // the program's one message loop runs on one thread

}  // namespace

void SetBusyCursor(bool busy) {
  waits += busy ? 1 : -1;
  if (waits < 0) waits = 0;
  // Now, not on the next mouse move: the pointer may rest on the button just pressed.
  SetCursor(LoadCursorW(nullptr, waits > 0 ? IDC_WAIT : IDC_ARROW));
}

bool BusyCursorShown() { return waits > 0; }

bool ClaimCursorWhenBusy() {
  if (waits == 0) return false;
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  return true;
}

void ResetBusyCursor() { waits = 0; }

}  // namespace winapp
