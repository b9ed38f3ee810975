// Board folders whose files draw: a small two-layer board with every layer the board picture
// uses, for tests that look at the pictures, and a large one whose copper takes a while to
// read and draw, for tests that the windows stay responsive meanwhile.
#pragma once

#include <cstddef>
#include <string>

#include "core/LayerPreview.h"
#include "platform/testing/TempDir.h"

namespace core::testing {

// dir/name: a 40 x 30 mm Protel-named board (GKO, GTL, GBL, GTS, GTO, TXT): on top a
// 0.5 mm track at y = 5 mm from x = 5 to 35 mm and 2 mm pads with 1 mm holes at (5, 25) and
// (35, 20), their mask opened; a silk line at y = 15 mm from x = 10 to 30 mm; below, a 1 mm
// track at y = 25 mm from x = 5 to 35 mm. Its path, ending in the delimiter.
std::string WriteDrawableBoard(const platform::testing::TempDir& dir, const std::string& name = "drawn");

// The same outline with a top copper file of about bytes bytes of short tracks.
std::string WriteLargeBoard(const platform::testing::TempDir& dir, const std::string& name, size_t bytes);

// The preview of folder with every layer ticked, as the window makes it for the panel.
TLayerPreview PreviewAllTicked(const std::string& folder);

// The panel's row of a layer code (the rows are the layers in order); -1 for none.
int LayerRowOf(const std::string& code);

}  // namespace core::testing
