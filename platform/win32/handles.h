// Owners for Win32 handles: each gives its handle back on every way out of
// the scope that holds it.
#pragma once

#include <windows.h>

#include <utility>

template <typename THandleType, auto Release>
class TUniqueHandle {
 public:
  TUniqueHandle() = default;
  explicit TUniqueHandle(THandleType handle) : FHandle(handle) {}
  ~TUniqueHandle() { Reset(); }
  TUniqueHandle(TUniqueHandle&& other) noexcept : FHandle(std::exchange(other.FHandle, nullptr)) {}
  TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.FHandle, nullptr));
    return *this;
  }
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;

  THandleType Get() const { return FHandle; }
  explicit operator bool() const { return FHandle != nullptr; }
  void Reset(THandleType handle = nullptr) {
    if (FHandle) Release(FHandle);
    FHandle = handle;
  }
  // Hands the handle to a new owner, such as the clipboard.
  THandleType Detach() { return std::exchange(FHandle, nullptr); }

 private:
  THandleType FHandle = nullptr;
};

using TFontHandle = TUniqueHandle<HFONT, &::DeleteObject>;
using TBrushHandle = TUniqueHandle<HBRUSH, &::DeleteObject>;
using TBitmapHandle = TUniqueHandle<HBITMAP, &::DeleteObject>;
using TPenHandle = TUniqueHandle<HPEN, &::DeleteObject>;
using TMenuHandle = TUniqueHandle<HMENU, &::DestroyMenu>;
using TMemoryDC = TUniqueHandle<HDC, &::DeleteDC>;
using TRegistryKey = TUniqueHandle<HKEY, &::RegCloseKey>;
using TKernelHandle = TUniqueHandle<HANDLE, &::CloseHandle>;

// Selects a GDI object into a device context and puts the previous one back.
class TSelectedObject {
 public:
  TSelectedObject(HDC dc, HGDIOBJ object) : FDC(dc), FPrevious(::SelectObject(dc, object)) {}
  ~TSelectedObject() { ::SelectObject(FDC, FPrevious); }
  TSelectedObject(const TSelectedObject&) = delete;
  TSelectedObject& operator=(const TSelectedObject&) = delete;

 private:
  HDC FDC;
  HGDIOBJ FPrevious;
};

// The device context of one window for the duration of a scope.
class TWindowDC {
 public:
  explicit TWindowDC(HWND window) : FWindow(window), FDC(::GetDC(window)) {}
  ~TWindowDC() { ::ReleaseDC(FWindow, FDC); }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
};

// BeginPaint and EndPaint around the painting of one WM_PAINT.
class TPaintDC {
 public:
  explicit TPaintDC(HWND window) : FWindow(window) { FDC = ::BeginPaint(window, &FPaint); }
  ~TPaintDC() { ::EndPaint(FWindow, &FPaint); }
  TPaintDC(const TPaintDC&) = delete;
  TPaintDC& operator=(const TPaintDC&) = delete;
  HDC Get() const { return FDC; }
  const RECT& Invalid() const { return FPaint.rcPaint; }

 private:
  HWND FWindow;
  PAINTSTRUCT FPaint{};
  HDC FDC = nullptr;
};
