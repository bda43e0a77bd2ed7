#pragma once
// The window procedures of the Windows user interface, and its one boundary
// for errors: no exception leaves a window procedure (it would unwind
// through the system's code that called it). One that would is shown in
// the product's error box, and the message counts as handled.
//
// WindowProcThunk: one window procedure for every window class whose
// messages go to a C++ object. The object passes itself as the last
// argument of CreateWindowEx; the thunk keeps it in the window's
// GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY and hands every message
// in between to Handler. Before and after, the system's default procedure
// answers.
//
//   windowClass.lpfnWndProc = WindowProcThunk<TConfig, &TConfig::HandleMessage>;
//   CreateWindowExW(..., this);
//
// Handler is a member `LRESULT (HWND, UINT, WPARAM, LPARAM)`; it sees
// WM_NCCREATE and WM_NCDESTROY too, so the object can learn and forget its
// window there.
//
// GuardedWindowProc: a plain window procedure behind the same boundary.

#include <windows.h>

#include <exception>

#include "win32/ErrorBox.h"

namespace brisander {

namespace detail {
template <class Procedure>
LRESULT Guarded(HWND window, Procedure&& procedure) noexcept {
  try {
    return procedure();
  } catch (const std::exception& error) {
    ReportEscapedError(window, error);
    return 0;
  }
}
}  // namespace detail

template <class Owner, LRESULT (Owner::*Handler)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK WindowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!owner) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return detail::Guarded(window,
                         [&] { return (owner->*Handler)(window, message, wParam, lParam); });
}

template <WNDPROC Procedure>
LRESULT CALLBACK GuardedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return detail::Guarded(window, [&] { return Procedure(window, message, wParam, lParam); });
}

}  // namespace brisander
