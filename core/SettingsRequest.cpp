#include "core/SettingsRequest.h"

#include <utility>

#include "platform/Paths.h"

TExecuteRequest RequestOf(const TSettings& settings, std::vector<std::string> memoLines) {
  TExecuteRequest request;
  request.folder = settings.path;
  request.ticked = settings.layers;
  request.contact = {settings.name, settings.tel, settings.qq, settings.postcode, settings.address,
                     std::move(memoLines)};
  request.pack = settings.zip;
  request.recognise = settings.recognise.value_or(false);
  return request;
}

std::string MemoTextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

std::string StoredFolder(std::string path) {
  while (path.size() > 1 && path.back() == platform::kPathDelim) path.pop_back();
  return path;
}
