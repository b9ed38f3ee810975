// Tab in a multi-line edit moves on to the next control, as everywhere else in the program's
// windows, instead of typing a tab character (which in the memo would only end up in the
// contact sheet) or staying put (a read-only list). Enter and the other keys stay the edit's.
#pragma once

#include "platform/win32/WinApi.h"

namespace winapp {

// Subclasses edit for the life of the control.
void LetTabMoveOn(HWND edit);

}  // namespace winapp
