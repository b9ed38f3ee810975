#include "core/LargeView.h"

#include <algorithm>

TBoardViewRequest LargeViewRequest(TBoardViewRequest shown, const TScreenRect& workArea, int captionHeight) {
  shown.box = {std::max(1, workArea.width - 2 * kLargeViewMargin),
               std::max(1, workArea.height - 2 * kLargeViewMargin - captionHeight)};
  return shown;
}

TPlacedPicture PlaceLargePicture(const TScreenRect& view, const TPicture& picture, int captionHeight) {
  const TScreenRect room{view.left + kLargeViewMargin, view.top + kLargeViewMargin,
                         view.width - 2 * kLargeViewMargin, view.height - 2 * kLargeViewMargin};
  const std::vector<TPlacedPicture> placed = ArrangePictures(room, {&picture}, captionHeight);
  return placed.empty() ? TPlacedPicture{{room.left, room.top, room.width, captionHeight}, {}} : placed.front();
}

std::string LargeViewCaption(const TBoardView& view, int index) {
  if (view.pictures.empty()) return (view.note.empty() ? kDrawingNote : view.note) + "　　Esc：关闭";
  const int count = static_cast<int>(view.pictures.size());
  const int at = std::clamp(index, 0, count - 1);
  std::string caption = view.pictures[static_cast<size_t>(at)].caption;
  if (count > 1) caption += "（" + std::to_string(at + 1) + "/" + std::to_string(count) + "）";
  return caption + "　　" + kLargeViewKeys;
}

int NextLargePicture(const TBoardView& view, int index, int step) {
  const int count = static_cast<int>(view.pictures.size());
  if (count == 0) return 0;
  return ((index + step) % count + count) % count;
}

int PictureUnder(const std::vector<TPlacedPicture>& placed, int x, int y) {
  for (size_t i = 0; i < placed.size(); ++i) {
    const TScreenRect& r = placed[i].picture;
    if (x >= r.left && x < r.Right() && y >= r.top && y < r.Bottom()) return static_cast<int>(i);
  }
  return -1;
}
