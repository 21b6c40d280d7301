// No exception crosses a window or dialog procedure of the hex editor
// program: a command that fails inside one is caught, the user reads its
// cause in the error box, and the document is as before the command. Run
// in-process on the program's own dialog engine and the control's window,
// with a failing write (a full disk) as the cause.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "hexedit/win32/dialogs.h"
#include "hexeditor/hexeditor.h"
#include "platform/system/file_stream.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/application.h"
#include "platform/win32/control_host.h"
#include "platform/win32/message_dialog.h"

namespace {

constexpr char ErrorBoxTitle[] = "Guard test";
// A run that waits longer than this for its windows has failed.
constexpr int MaxTicks = 400;
constexpr UINT TickMilliseconds = 25;

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct TWindowSearch {
  const std::wstring* Title;
  HWND Found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<TWindowSearch*>(lParam);
  if (!::IsWindowVisible(window) || WindowText(window) != *search.Title) return TRUE;
  search.Found = window;
  return FALSE;
}

// The visible top-level window of this thread with the caption given.
HWND ThreadWindowTitled(const std::wstring& title) {
  TWindowSearch search{&title};
  ::EnumThreadWindows(::GetCurrentThreadId(), &MatchTitle, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

void Press(HWND dialog, int button) { ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); }

// Plays the user from a timer of this thread, which the modal loops of the
// dialogs and the error box keep running: each tick an error box is read
// and closed, else the next step is taken once its window is there. When
// the run takes too long every window it waits for is cancelled.
class TUserAtTheScreen {
 public:
  struct TStep {
    std::wstring Window;
    int Button;
  };

  TUserAtTheScreen() {
    Current = this;
    FTimer = ::SetTimer(nullptr, 0, TickMilliseconds, &Tick);
  }
  ~TUserAtTheScreen() {
    ::KillTimer(nullptr, FTimer);
    Current = nullptr;
  }

  std::deque<TStep> Steps;
  // The texts of the error boxes closed, in order.
  std::vector<std::string> ErrorsRead;
  bool TimedOut = false;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    TUserAtTheScreen& user = *Current;
    if (const HWND box = ThreadWindowTitled(WideFromUtf8(ErrorBoxTitle))) {
      user.ErrorsRead.push_back(Utf8FromWide(WindowText(::GetDlgItem(box, MessageTextId))));
      Press(box, IDOK);
      return;
    }
    if (++user.FTicks > MaxTicks) {
      user.TimedOut = true;
      for (const std::wstring& title : user.FWindows)
        if (const HWND window = ThreadWindowTitled(title)) Press(window, IDCANCEL);
      return;
    }
    if (user.Steps.empty()) return;
    const TStep step = user.Steps.front();
    user.FWindows.push_back(step.Window);
    if (const HWND window = ThreadWindowTitled(step.Window)) {
      Press(window, step.Button);
      user.Steps.pop_front();
    }
  }

  static inline TUserAtTheScreen* Current = nullptr;
  UINT_PTR FTimer = 0;
  int FTicks = 0;
  // The windows the steps waited for, to cancel when the run takes too long.
  std::vector<std::wstring> FWindows;
};

// A control in a visible window over a document of 64 bytes.
class Guards : public ::testing::Test {
 protected:
  Guards() {
    Application.Title = ErrorBoxTitle;
    frame = ::CreateWindowExW(0, L"STATIC", L"Guard test frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 640,
                              360, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    host = std::make_unique<TWin32ControlHost>(frame, 1);
    editor = std::make_unique<THexEditor>(*host);
    editor->Bounds = {0, 0, 620, 320};
    host->Attach(*editor);
    ::ShowWindow(frame, SW_SHOWNORMAL);
    EXPECT_TRUE(editor->LoadFromFile(DocumentFile(original)));
  }
  ~Guards() override {
    InjectWriteFailure(0);
    editor.reset();
    host.reset();
    ::DestroyWindow(frame);
  }

  void ExpectDocumentAsBefore() {
    EXPECT_EQ(editor->GetBytes(0, editor->DataSize()), original);
    EXPECT_FALSE(editor->Modified());
    EXPECT_FALSE(editor->CanUndo());
  }

  const std::vector<std::uint8_t> original = CountingBytes(64);
  HWND frame = nullptr;
  std::unique_ptr<TWin32ControlHost> host;
  std::unique_ptr<THexEditor> editor;
};

TEST_F(Guards, ACommandThatFailsInADialogIsReportedWithItsCauseAndTheDialogStaysUsable) {
  editor->SelectRange(8, 15);
  const std::vector<std::uint8_t> replacement(8, 0xEE);
  int runs = 0;
  TUserAtTheScreen user;
  // Find Next twice: the first fails on a full disk, the second is cancelled.
  user.Steps = {{L"Replace", IDOK}, {L"Replace", IDOK}, {L"Replace", IDCANCEL}};
  AskReplace(
      frame, TReplaceOptions{}, [](const TReplaceOptions&) { return std::string(); },
      [&](const TReplaceOptions&, TReplaceAction) {
        ++runs;
        InjectWriteFailure(runs == 1 ? 1 : 0);
        if (runs == 1) editor->ReplaceSelection(replacement.data(), static_cast<int>(replacement.size()));
      });
  EXPECT_FALSE(user.TimedOut);
  EXPECT_EQ(runs, 2) << "the dialog took the next command after the failure";
  ASSERT_EQ(user.ErrorsRead.size(), 1u);
  EXPECT_NE(user.ErrorsRead[0].find("The temporary folder is full"), std::string::npos) << user.ErrorsRead[0];
  ExpectDocumentAsBefore();
}

TEST_F(Guards, AnEditThatFailsInTheControlsWindowIsReportedWithItsCauseAndTheWindowLivesOn) {
  TUserAtTheScreen user;
  InjectWriteFailure(1);
  // A typed digit in the hex pane changes the caret's byte.
  ::SendMessageW(host->Handle(), WM_CHAR, L'7', 0);
  EXPECT_FALSE(user.TimedOut);
  ASSERT_EQ(user.ErrorsRead.size(), 1u);
  EXPECT_NE(user.ErrorsRead[0].find("The temporary folder is full"), std::string::npos) << user.ErrorsRead[0];
  ExpectDocumentAsBefore();

  // The window still takes the next key.
  ASSERT_TRUE(::IsWindow(host->Handle()));
  InjectWriteFailure(0);
  ::SendMessageW(host->Handle(), WM_CHAR, L'7', 0);
  EXPECT_EQ(editor->GetBytes(0, 1), std::vector<std::uint8_t>{0x70});
  EXPECT_EQ(user.ErrorsRead.size(), 1u);
}

}  // namespace
