#include "core/Settings.h"

#include <charconv>

#include "kztools/kzIniTools.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

const char kRootKey[] = "Option";
const char kExtrasKey[] = "Tavelo";
const char kRecognise[] = "Recognise";
const char kLayerPanel[] = "LayerPanel";
const char kMaker[] = "Maker";
// The window's place, one whole number each.
const char* const kPlaceNames[] = {"Left", "Top", "Width", "Height"};

std::string ReadText(TKZIniFile& ini, const char* name) {
  return platform::GbkToUtf8(ini.ReadString(name));
}

void WriteText(TKZIniFile& ini, const char* name, const std::string& utf8) {
  ini.WriteString(name, platform::Utf8ToGbk(utf8));
}

std::optional<bool> ReadOptionalBool(TKZIniFile& ini, const char* name) {
  std::string value;
  if (!ini.TryReadValue(name, value)) return std::nullopt;
  return ini.ReadBool(name);
}

// The window's place only when all four numbers are there and read whole: a hand-edited
// place is a hint the window can do without (it then starts where it was designed to).
std::optional<TScreenRect> ReadPlace(TKZIniFile& ini) {
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    const std::string text = ini.ReadValue(kPlaceNames[i]);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, numbers[i]);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  }
  return TScreenRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

void WritePlace(TKZIniFile& ini, const TScreenRect& place) {
  const int numbers[4] = {place.left, place.top, place.width, place.height};
  for (int i = 0; i < 4; ++i) ini.WriteValue(kPlaceNames[i], std::to_string(numbers[i]));
}

void ReadExtras(TKZIniFile& ini, TSettings& s) {
  TTreeListNode* node = nullptr;
  if (!ini.FindRootKey(kExtrasKey, node)) return;
  ini.OpenRootKey(kExtrasKey);
  ini.OpenFirstSubKey();
  if (!ini.SubKeyOpened()) return;
  s.recognise = ReadOptionalBool(ini, kRecognise);
  s.window = ReadPlace(ini);
  s.layerPanel = ReadOptionalBool(ini, kLayerPanel);
  if (std::string maker; ini.TryReadValue(kMaker, maker)) s.maker = ReadText(ini, kMaker);
  ini.CloseSubKey();
}

void WriteExtras(TKZIniFile& ini, const TSettings& s) {
  if (!s.recognise && !s.window && !s.layerPanel && !s.maker) return;
  ini.OpenRootKey(kExtrasKey);
  ini.OpenFirstSubKey();
  if (!ini.SubKeyOpened()) ini.AddSubKey();
  if (s.recognise) ini.WriteBool(kRecognise, *s.recognise);
  if (s.window) WritePlace(ini, *s.window);
  if (s.layerPanel) ini.WriteBool(kLayerPanel, *s.layerPanel);
  if (s.maker) WriteText(ini, kMaker, *s.maker);
  ini.CloseSubKey();
}

}  // namespace

std::string SettingsFileFor(const std::string& executablePath) {
  return platform::ChangeFileExt(executablePath, ".ini");
}

std::optional<TSettings> LoadSettingsFile(const std::string& file) {
  if (!platform::FileExists(file)) return std::nullopt;
  TKZIniFile ini;
  ini.LoadFromFile(file);
  ini.SetQuotedStrings(true);
  ini.OpenRootKey(kRootKey);
  ini.OpenFirstSubKey();
  if (!ini.SubKeyOpened()) return std::nullopt;
  TSettings s;
  for (size_t i = 0; i < kLayerCount; ++i) s.layers[i] = ini.ReadBool(kLayerCodes[i].code);
  s.name = ReadText(ini, "Name");
  s.tel = ReadText(ini, "Tel");
  s.qq = ReadText(ini, "QQ");
  s.postcode = ReadText(ini, "PCard");
  s.address = ReadText(ini, "Addr");
  s.memo = ReadText(ini, "Memo");
  s.zip = ini.ReadBool("ZIP");
  s.path = ReadText(ini, "Path");
  ini.CloseSubKey();
  ReadExtras(ini, s);
  return s;
}

void SaveSettingsFile(const std::string& file, const TSettings& s) {
  TKZIniFile ini;
  if (platform::FileExists(file)) ini.LoadFromFile(file);
  ini.SetQuotedStrings(true);
  ini.OpenRootKey(kRootKey);
  ini.OpenFirstSubKey();
  if (!ini.SubKeyOpened()) ini.AddSubKey();
  if (ini.SubKeyOpened()) {
    for (size_t i = 0; i < kLayerCount; ++i) ini.WriteBool(kLayerCodes[i].code, s.layers[i]);
    WriteText(ini, "Name", s.name);
    WriteText(ini, "Tel", s.tel);
    WriteText(ini, "QQ", s.qq);
    WriteText(ini, "PCard", s.postcode);
    WriteText(ini, "Addr", s.address);
    WriteText(ini, "Memo", s.memo);
    ini.WriteBool("ZIP", s.zip);
    WriteText(ini, "Path", s.path);
    ini.CloseSubKey();
  }
  WriteExtras(ini, s);
  ini.SaveToFile(file);
}

std::vector<std::string> MemoLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return lines;
}
