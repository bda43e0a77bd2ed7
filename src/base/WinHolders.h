#pragma once
// Owners of Win32 resources: each handle, GDI object, registry key and
// COM or OLE initialisation has exactly one holder, which releases it when
// it goes out of scope. Holders move but never copy, so nothing is
// released twice. Windows only.

#include <windows.h>

#include <objbase.h>
#include <ole2.h>

#include <utility>

namespace brisander {

// A handle released by Release(handle), unless it is null.
template <class Handle, auto Release>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // For functions that hand out a new handle through a pointer.
  Handle* put() {
    reset();
    return &handle_;
  }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    if (handle_) Release(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

namespace holders {
inline void DeleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void DeleteMemoryDc(HDC dc) { DeleteDC(dc); }
inline void CloseRegistryKey(HKEY key) { RegCloseKey(key); }
inline void UnloadLibrary(HMODULE module) { FreeLibrary(module); }
inline void FreeLocal(HLOCAL memory) { LocalFree(memory); }
inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
inline void DestroyOwnWindow(HWND window) { DestroyWindow(window); }
}  // namespace holders

using UniqueBitmap = UniqueHandle<HBITMAP, holders::DeleteGdiObject>;
using UniqueFont = UniqueHandle<HFONT, holders::DeleteGdiObject>;
using UniquePen = UniqueHandle<HPEN, holders::DeleteGdiObject>;
using UniqueRegion = UniqueHandle<HRGN, holders::DeleteGdiObject>;
using UniqueMemoryDc = UniqueHandle<HDC, holders::DeleteMemoryDc>;
using UniqueRegistryKey = UniqueHandle<HKEY, holders::CloseRegistryKey>;
using UniqueModule = UniqueHandle<HMODULE, holders::UnloadLibrary>;
using UniqueLocalMemory = UniqueHandle<HLOCAL, holders::FreeLocal>;
// Events, timers, threads: kernel objects that CreateXxx returns (never
// INVALID_HANDLE_VALUE).
using UniqueKernelHandle = UniqueHandle<HANDLE, holders::CloseKernelHandle>;
// A file from CreateFile, which fails with INVALID_HANDLE_VALUE instead of
// null: the holder is empty then.
class UniqueFile : public UniqueKernelHandle {
 public:
  explicit UniqueFile(HANDLE file)
      : UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file) {}
};
// A window of ours, destroyed with its holder. When the system destroys it
// first (its parent went), its procedure lets go of it at WM_NCDESTROY
// with release().
using UniqueWindow = UniqueHandle<HWND, holders::DestroyOwnWindow>;

// A window's device context from GetDC, given back with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a device context for one scope; the previous
// object goes back in at the end.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A library initialisation of the calling thread for one scope. When the
// thread was already initialised the counts stay balanced, and a failed
// initialisation is not undone; so also when the scope is left early.
template <HRESULT (*Initialise)(), void(WINAPI* Uninitialise)()>
class InitialisationScope {
 public:
  InitialisationScope() : initialised_(SUCCEEDED(Initialise())) {}
  InitialisationScope(const InitialisationScope&) = delete;
  InitialisationScope& operator=(const InitialisationScope&) = delete;
  ~InitialisationScope() {
    if (initialised_) Uninitialise();
  }

 private:
  bool initialised_;
};

namespace holders {
inline HRESULT InitialiseCom() { return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
inline HRESULT InitialiseOle() { return OleInitialize(nullptr); }
}  // namespace holders

// COM as a single-threaded apartment; a thread that already has COM keeps
// its apartment.
using ComScope = InitialisationScope<holders::InitialiseCom, CoUninitialize>;
// OLE (and with it COM in a single-threaded apartment), as ActiveX controls
// need it.
using OleScope = InitialisationScope<holders::InitialiseOle, OleUninitialize>;

}  // namespace brisander
