// The program entry of the patch utility: the application object, the main
// form and the message loop.
#include <windows.h>

#include "app/win32/main_form.h"
#include "platform/win32/application.h"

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
