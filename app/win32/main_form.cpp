#include "app/win32/main_form.h"

TMainForm::TMainForm()
    // The texts are Czech, written for the Central European code page.
    : TFormWindow(TForm1::Description(), EASTEUROPE_CHARSET_VALUE),
      FEdit1(Control("Edit1")),
      FForm(FPlatform, FEdit1, CustomHost("Hex")) {
  CustomHost("Hex").Attach(FForm.Hex);
  SetOnClick("Button1", [this] { FForm.Button1Click(&FForm); });
}

void TMainForm::DoCreate() { FForm.FormCreate(&FForm); }
