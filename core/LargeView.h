// The large view of the layer panel's pictures, the same for both windows: opened from a
// picture (a double-click, or Enter on the pictures), it covers the screen's work area and
// shows one picture at a time under a caption line, drawn by core at that size (not the
// panel's pixels scaled up), with the other picture of the view (the other side) a key away
// and Esc closing it.
#pragma once

#include <string>
#include <vector>

#include "core/BoardView.h"
#include "core/PictureArrangement.h"
#include "core/ScreenRect.h"

inline constexpr const char* kLargeViewTitle = "大图";
inline constexpr const char* kLargeViewKeys = "Tab、←、→：换一张　Esc：关闭";

// The margin left around a large picture, inside the work area.
inline constexpr int kLargeViewMargin = 8;

// What the view asks to be drawn: what the panel showed (its folder, files and row), within
// the work area less the margins and the caption line.
TBoardViewRequest LargeViewRequest(TBoardViewRequest shown, const TScreenRect& workArea, int captionHeight);

// Where the one picture and its caption go in a view of the given size.
TPlacedPicture PlaceLargePicture(const TScreenRect& view, const TPicture& picture, int captionHeight);

// The caption line: the picture's own caption, its place among the view's and the keys; with
// no picture, the note, or "正在画图…" while there is none yet.
std::string LargeViewCaption(const TBoardView& view, int index);

// The picture after (step 1) or before (step -1) index, going round; 0 for a view without any.
int NextLargePicture(const TBoardView& view, int index, int step);

// The picture of the panel under the point (x, y) of the pictures' room, as ArrangePictures
// placed them; -1 where there is none.
int PictureUnder(const std::vector<TPlacedPicture>& placed, int x, int y);
