// The small pictures on the graph tool bars of the programs, drawn by the program itself
// so that they look the same on every desktop, with or without an icon
// theme.
#pragma once

#include <QIcon>

namespace ludrix::ui {

enum class ToolIcon {
  NewState,
  NewJunction,
  NewLabel,
  Delete,
  FinalState,
  CopyLayout,
  Arrange,
  Validate,
  AlignLeft,
  AlignCenter,
  AlignRight,
  Bullets,
};

QIcon MakeToolIcon(ToolIcon icon);

}  // namespace ludrix::ui
