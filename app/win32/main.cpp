// The program entry of the patch utility: the application object, the main
// form and the message loop.
#include <windows.h>

#include "app/instalace.h"
#include "app/win32/app_platform.h"
#include "platform/win32/application.h"
#include "platform/win32/edit.h"
#include "platform/win32/form_window.h"

namespace {

// Form1: the portable form over the window built from its description.
class TMainForm final : public TFormWindow {
 public:
  TMainForm()
      // The texts are Czech, written for the Central European code page.
      : TFormWindow(TForm1::Description(), EASTEUROPE_CHARSET_VALUE),
        FEdit1(Control("Edit1")),
        FForm(FPlatform, FEdit1, CustomHost("Hex")) {
    CustomHost("Hex").Attach(FForm.Hex);
    SetOnClick("Button1", [this] { FForm.Button1Click(&FForm); });
  }

  void DoCreate() override { FForm.FormCreate(&FForm); }

 private:
  TWin32AppPlatform FPlatform;
  TEdit FEdit1;
  TForm1 FForm;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application.Initialize();
    Application.Title = "Korvane";
    Application.CreateForm<TMainForm>();
    Application.Run();
  } catch (...) {
    // The form could not be built: nothing to wait for.
    Application.HandleException();
    Application.DestroyForms();
    return 1;
  }
  Application.DestroyForms();
  return 0;
}
