// The main window as designed, for both windows to draw: its caption, place and client size,
// and each control's name, kind, parent, caption (UTF-8), place, anchors and tab order. Each
// window maps a kind to its toolkit's control and walks the table; nothing here draws.
#pragma once

#include <string>
#include <vector>

enum class TControlKind { GroupBox, Label, FolderBox, CheckBox, Edit, Memo, Bevel, Button };

// The parent edges a control keeps its distance to when the window is resized.
enum TDesignedAnchor : unsigned { kAnchorLeft = 1, kAnchorTop = 2, kAnchorRight = 4, kAnchorBottom = 8 };

inline constexpr int kNaturalHeight = 0;  // a height the kind takes for the font
inline constexpr int kNoTabStop = -1;

struct TDesignedControl {
  std::string name;
  TControlKind kind;
  std::string parent;  // empty for the window itself
  std::string caption;
  int left, top, width, height;  // within the parent; height may be kNaturalHeight
  unsigned anchors;
  int tab;  // the place in the parent's tab order, or kNoTabStop
  bool enabled = true;
};

struct TWindowDesign {
  const char* caption = "Tavelo v1.0";
  int left = 426, top = 215;
  int clientWidth = 601, clientHeight = 523;  // also the smallest, at which no two controls overlap
  const char* focus = "edtClose";             // the control that has the focus at first
};

inline constexpr TWindowDesign kWindowDesign{};

// Every control in the designed order: a group box before its children, then the window's
// own controls below them.
const std::vector<TDesignedControl>& DesignedControls();

// The controls that take the focus by Tab, in the order Tab visits them: the window's own
// tab order, each group box standing for its children in theirs.
std::vector<const TDesignedControl*> TabChain();

// The control named name; a name the design lacks is a programming error (std::out_of_range).
const TDesignedControl& DesignedControl(const std::string& name);
