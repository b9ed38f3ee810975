#include "artwork/BoardSides.h"

#include <future>
#include <optional>
#include <system_error>

namespace artwork {

BoardSidePictures DrawBothSides(const BoardLayers& layers, int widthPixels, const BoardColours& colours,
                                const std::stop_token& stop) {
  // std::async with launch::async runs on a new thread, and its future waits for it when
  // destroyed: if the top raises, the bottom is finished (and its picture freed) before
  // the exception leaves, so the thread never outlives the layers it reads.
  const auto drawBottom = [&layers, widthPixels, &colours, &stop] {
    return DrawBoard(layers, BoardSide::Bottom, widthPixels, colours, stop);
  };
  std::optional<std::future<RgbPicture>> bottom;
  try {
    bottom = std::async(std::launch::async, drawBottom);
  } catch (const std::system_error&) {
    // No thread to be had (the system's limit reached): both sides here, one after the other.
  }
  BoardSidePictures pictures;
  pictures.top = DrawBoard(layers, BoardSide::Top, widthPixels, colours, stop);
  pictures.bottom = bottom ? bottom->get() : drawBottom();
  return pictures;
}

}  // namespace artwork
