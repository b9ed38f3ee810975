#include "cli/CliOptions.h"

#include <cstring>

#include "core/PictureColours.h"
#include "core/SettingsLocation.h"
#include "platform/Ascii.h"

namespace {

// Options that take a value, and where it goes.
std::optional<std::string>* TextOption(TCliOptions& o, const std::string& name) {
  if (name == "--name") return &o.name;
  if (name == "--tel") return &o.tel;
  if (name == "--qq") return &o.qq;
  if (name == "--postcode") return &o.postcode;
  if (name == "--address") return &o.address;
  if (name == "--memo") return &o.memo;
  if (name == "--settings") return &o.settingsFile;
  if (name == "--render") return &o.render;
  if (name == "--side") return &o.side;
  if (name == "--width") return &o.width;
  if (name == "--layer") return &o.renderLayer;
  if (name == "--dpi") return &o.dpi;
  if (name == "--colours") return &o.colours;
  if (name == "--maker") return &o.maker;
  if (name == "--board") return &o.board;
  if (name == "--output") return &o.output;
  return nullptr;
}

bool* FlagOption(TCliOptions& o, const std::string& name) {
  if (name == "--plan") return &o.plan;
  if (name == "--recognise") return &o.recognise;
  if (name == "--json") return &o.json;
  if (name == "--save") return &o.save;
  if (name == "--help" || name == "-h") return &o.help;
  if (name == "--version") return &o.version;
  if (name == "--list-makers") return &o.listMakers;
  return nullptr;
}

bool IsValueOption(const std::string& name) {
  TCliOptions probe;
  return name == "--layers" || TextOption(probe, name) != nullptr;
}

void SetValue(TCliOptions& o, const std::string& name, const std::string& value) {
  if (name == "--layers") o.layers = ParseLayerList(value);
  else *TextOption(o, name) = value;
}

// A whole number from 1 to most, else EUsageError naming the option.
int PositiveNumber(const std::string& option, const std::string& text, int most) {
  int value = 0;
  bool digits = !text.empty() && text.size() <= 6;
  for (char c : text) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) value = value * 10 + (c - '0');
  }
  if (!digits || value < 1 || value > most) {
    throw EUsageError("选项 " + option + " 需要 1 到 " + std::to_string(most) + " 的整数：" + text);
  }
  return value;
}

// Large enough for any board at print resolution, small enough that a picture fits in memory.
constexpr int kMostRenderPixels = 20000;
constexpr int kMostDpi = 10000;

}  // namespace

std::optional<TRenderRequest> RenderRequestOf(const TCliOptions& o) {
  if (!o.render) {
    if (o.side || o.width || o.renderLayer || o.dpi || o.colours) {
      throw EUsageError("--side、--width、--layer、--dpi 和 --colours 只与 --render 一起使用");
    }
    return std::nullopt;
  }
  TRenderRequest r;
  r.file = *o.render;
  if (o.side && *o.side != "top" && *o.side != "bottom") throw EUsageError("--side 只能是 top 或 bottom：" + *o.side);
  r.bottom = o.side && *o.side == "bottom";
  if (o.width) r.width = PositiveNumber("--width", *o.width, kMostRenderPixels);
  if (o.dpi) r.dpi = PositiveNumber("--dpi", *o.dpi, kMostDpi);
  r.layer = o.renderLayer;
  if (o.colours) {
    const std::string mask = platform::AsciiLowered(*o.colours);
    if (!PictureColoursNamed(mask, "gold")) {
      throw EUsageError("未知的阻焊颜色：" + *o.colours + "（可选：" + PictureMaskNames("、") + "）");
    }
    r.mask = mask;
  }
  return r;
}

std::array<bool, kLayerCount> ParseLayerList(const std::string& list) {
  std::array<bool, kLayerCount> ticked{};
  const std::string upper = platform::AsciiUppered(list);
  if (upper == "ALL") ticked.fill(true);
  if (upper == "ALL" || upper == "NONE") return ticked;
  size_t start = 0;
  while (start <= upper.size()) {
    size_t end = upper.find(',', start);
    if (end == std::string::npos) end = upper.size();
    const std::string code = upper.substr(start, end - start);
    start = end + 1;
    if (code.empty()) continue;
    size_t i = 0;
    while (i < kLayerCount && code != kLayerCodes[i].code) ++i;
    if (i == kLayerCount) throw EUsageError("未知的图层代码：" + code);
    ticked[i] = true;
  }
  return ticked;
}

TCliOptions ParseCliOptions(const std::vector<std::string>& args) {
  TCliOptions o;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (o.folder) throw EUsageError("给出了不止一个文件夹：" + arg);
      o.folder = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    if (IsValueOption(name)) {
      if (eq != std::string::npos) SetValue(o, name, arg.substr(eq + 1));
      else if (i + 1 < args.size()) SetValue(o, name, args[++i]);
      else throw EUsageError("选项 " + name + " 需要一个值");
    } else if (name == "--zip" || name == "--no-zip") {
      if (eq != std::string::npos) throw EUsageError("选项 " + name + " 不带值");
      o.zip = name == "--zip";
    } else if (bool* flag = FlagOption(o, name); flag != nullptr && eq == std::string::npos) {
      *flag = true;
    } else {
      throw EUsageError("未知的选项：" + arg);
    }
  }
  return o;
}

std::string UsageText() {
  std::string settingsPlace;
  for (const std::string& line : DefaultSettingsPlace()) settingsPlace += "                    " + line + "\n";
  return "用法：tavelo-cli [options] [FOLDER]\n"
         "把 FOLDER 中勾选的图层文件改名为图层代码，写出 Contect.txt，再打包成压缩文件，\n"
         "与在窗口中按“执行”、用保存的选择所做的一样。\n"
         "\n"
         "  --settings FILE   要读取的设置文件；默认为窗口的设置文件：\n" +
         settingsPlace +
         "  --save            把本次的选择写回设置文件\n"
         "  --layers LIST     用逗号分隔的图层代码，或 all，或 none\n"
         "                    （GTO GTP GTS GTL GBO GBP GBS GBL GKO GM1 GPT GPB TXT）\n"
         "  --zip, --no-zip   打包压缩文件，或不打包\n"
         "  --name TEXT  --tel TEXT  --qq TEXT  --postcode TEXT  --address TEXT\n"
         "                    联系人的姓名、电话、QQ、邮编、地址\n"
         "  --memo TEXT       备注；TEXT 的每一行是联系单的一行\n"
         "  --recognise       识别模式：没有 *.CODE 文件的图层，取按内容或名称识别为\n"
         "                    该图层的文件\n"
         "  --plan            不做任何改动；列出执行将做的事（每个图层取哪个文件）和\n"
         "                    发送前的检查\n"
         "  --json            输出一个 JSON 对象，而不是文本\n"
         "  --render FILE.png 不执行；把 FOLDER 的电路板画成 PNG 图片\n"
         "    --side top|bottom   从哪一面看（默认 top；bottom 左右镜像，如从下面看）\n"
         "    --width PIXELS      图片宽度（默认 1000）\n"
         "    --layer NAME        只画一个图层（文件名、图层代码或文件路径），白底黑图，\n"
         "                        范围与 gerbv -x png -B 0 相同\n"
         "    --dpi N             单个图层的分辨率（默认 300）\n"
         "    --colours NAME      电路板的阻焊颜色：" + PictureMaskNames("、") + "\n"
         "                        （默认 green；白色阻焊配黑色丝印）\n"
         "  --maker NAME      按板厂的要求打包：文件不改名，按板厂的名称放入压缩包；\n"
         "                    与 --plan 一起列出每个文件在压缩包中的名称和板厂的检查\n"
         "    --board NAME        板名（默认取图层文件名的共同开头）\n"
         "    --output FOLDER     压缩包放在哪个文件夹（默认 FOLDER）\n"
         "  --list-makers     列出可选的板厂\n"
         "  --help, --version\n"
         "\n"
         "退出状态：0 完成，1 有图层报告了问题，2 出错中止运行，64 命令行有误。\n";
}
