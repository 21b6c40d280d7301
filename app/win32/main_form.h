// Form1 on Windows: the portable form TForm1 over the window built from its
// stored description, with the Windows TAppPlatform.
#pragma once

#include "app/instalace.h"
#include "app/win32/app_platform.h"
#include "platform/win32/edit.h"
#include "platform/win32/form_window.h"

class TMainForm final : public TFormWindow {
 public:
  TMainForm();

  // The form's OnCreate.
  void DoCreate() override;

 private:
  TWin32AppPlatform FPlatform;
  TEdit FEdit1;
  TForm1 FForm;
};
