// Registering the window classes of the window's own controls (the folder box and its
// drop-down, the layer panel): each once per process, with the arrow cursor and a system
// colour behind it; and finding, in a class's window procedure, the object a window is for.
#pragma once

#include "platform/win32/WinApi.h"

namespace winapp {

// Registers the class name with proc, the system colour background and the class style
// (CS_DBLCLKS for windows that take double-clicks); a later call for the same name finds it
// registered and does nothing.
void RegisterClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC proc, int background, UINT style = 0);

// The object that created wnd, given as CreateWindowExW's last argument: kept with the window
// at WM_NCCREATE and read back for every later message. Null for the few messages that come
// before WM_NCCREATE, and once the object has cleared it.
template <class T>
T* OwnerOf(HWND wnd, UINT msg, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(wnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}

}  // namespace winapp
