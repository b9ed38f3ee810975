#include "winapp/TabMovesOn.h"

#include <commctrl.h>

namespace winapp {

namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK TabMovesOnProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_GETDLGCODE) {
    LRESULT code = DefSubclassProc(wnd, msg, wp, lp);
    const MSG* key = reinterpret_cast<const MSG*>(lp);
    if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_TAB)
      code &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
    return code & ~DLGC_WANTTAB;
  }
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(wnd, TabMovesOnProc, kSubclassId);
  return DefSubclassProc(wnd, msg, wp, lp);
}

}  // namespace

void LetTabMoveOn(HWND edit) { SetWindowSubclass(edit, TabMovesOnProc, kSubclassId, 0); }

}  // namespace winapp
