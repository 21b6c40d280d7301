// Context menus as the class library offers them: a list of items, each with
// a caption and a click event, shown by a control on a right-click.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class TMenuItem : public TObject {
 public:
  TMenuItem() = default;
  TMenuItem(std::string caption, TNotifyEvent onClick) : Caption(std::move(caption)), OnClick(std::move(onClick)) {}

  // UTF-8.
  std::string Caption;
  // Raised with the item as Sender when the user chooses it.
  TNotifyEvent OnClick;
};

class TPopupMenu : public TObject {
 public:
  std::vector<TMenuItem> Items;
  // Shown by the control on a right-click; off, the program shows it itself.
  bool AutoPopup = true;
  // Raised with the menu as Sender just before it shows.
  TNotifyEvent OnPopup;
};
