// A top-level window built from a stored form description: labels, edit
// boxes and buttons become system controls, each custom control gets a
// TWin32ControlHost. Descendants add the form's own behaviour.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/forms.h"
#include "platform/win32/control_host.h"
#include "platform/win32/focus_memory.h"
#include "platform/win32/handles.h"

class TFormWindow {
 public:
  // The description's first entry is the form itself. textCharset is the
  // character set of the form's texts: fonts stored with the default set get
  // it, so the letters show whatever the system's code page.
  TFormWindow(const std::vector<TControlDescription>& description, std::uint8_t textCharset);
  virtual ~TFormWindow();
  TFormWindow(const TFormWindow&) = delete;
  TFormWindow& operator=(const TFormWindow&) = delete;

  HWND Handle() const { return FHandle; }
  // The window of a label, edit box or button of the description.
  HWND Control(std::string_view name) const;
  // The host of a custom control of the description.
  TWin32ControlHost& CustomHost(std::string_view name) const;
  // Raised, through the application's error handling, when the button is clicked.
  void SetOnClick(std::string_view name, std::function<void()> handler);

  void Show();

  // The form's OnCreate, raised once the form and its controls exist.
  virtual void DoCreate() {}
  // Raised when the window has been destroyed (closed by the user, say).
  std::function<void()> OnDestroy;

 private:
  struct TChild {
    std::string Name;
    int Id = 0;
    HWND Window = nullptr;
    std::unique_ptr<TWin32ControlHost> Host;
    std::function<void()> OnClick;
  };

  static void RegisterWindowClass();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnDestroyed();

  void CreateChild(const TControlDescription& description, int id, HFONT formFont);
  HFONT FontFor(const TControlDescription& description, HFONT formFont);
  HFONT CreateFormFont(TFont font);
  void FitWrappedLabelHeight(HWND label, HFONT font, const TControlDescription& description) const;
  TChild* Find(std::string_view name);
  const TChild* Find(std::string_view name) const;

  HWND FHandle = nullptr;
  std::uint8_t FTextCharset;
  std::vector<TFontHandle> FFonts;
  std::vector<TChild> FChildren;
  TFocusMemory FFocus;
};
