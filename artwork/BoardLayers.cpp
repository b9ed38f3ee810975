#include "artwork/BoardLayers.h"

#include "artwork/PathBounds.h"

namespace artwork {

Box OutlineBox(const BoardLayers& layers) {
  Box box;
  for (const BoardLayer& layer : layers) {
    if (layer.role != BoardRole::Outline) continue;
    if (layer.artwork->strokes.empty()) {
      box.Add(layer.artwork->extent);
      continue;
    }
    for (const Stroke& s : layer.artwork->strokes) box.Add(PathBox(s.path));
  }
  return box;
}

}  // namespace artwork
