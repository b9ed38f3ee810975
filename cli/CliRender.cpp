#include "cli/CliRender.h"

#include <exception>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "core/FolderPictures.h"
#include "platform/FileStream.h"

int RunRender(const TRenderRequest& request, const std::string& folder, std::ostream& out,
              std::ostream& err) {
  try {
    const std::vector<uint8_t> png =
        request.layer ? FolderLayerPng(folder, *request.layer, request.dpi)
                      : FolderBoardPngInMask(folder, request.bottom, request.width, request.mask);
    platform::WriteWholeFile(request.file, std::string(png.begin(), png.end()));
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return kExitError;
  }
  out << "图片已写出：" << request.file << "\n";
  return kExitDone;
}
