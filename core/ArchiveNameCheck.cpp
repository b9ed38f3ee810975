#include "core/ArchiveNameCheck.h"

#include <string_view>

namespace {

// A file name has at most 255 bytes on Linux (255 UTF-16 units on Windows, never fewer
// than its UTF-8 bytes); the archive name adds "-yyyy-mm-dd-hhnn.zip" to the person.
constexpr size_t kMaxFileNameBytes = 255;
constexpr size_t kStampAndExtensionBytes = std::string_view("-yyyy-mm-dd-hhnn.zip").size();
constexpr std::string_view kRefusedCharacters = "\\/:*?\"<>|";

// The message ends in a quote, so the error box adds no full stop after it.
std::string Quoted(const std::string& person) { return "\"" + person + "\""; }

}  // namespace

std::optional<std::string> ArchiveNameFault(const std::string& person) {
  for (char c : person) {
    if (kRefusedCharacters.find(c) != std::string_view::npos)
      return std::string("姓名含有文件名不能用的字符 ") + c + "，压缩包无法建立：" + Quoted(person);
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return "姓名含有控制字符，压缩包无法建立：" + Quoted(person);
  }
  if (person.size() + kStampAndExtensionBytes > kMaxFileNameBytes)
    return "姓名太长，压缩包无法建立：" + Quoted(person);
  return std::nullopt;
}
