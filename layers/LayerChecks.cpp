#include "layers/LayerChecks.h"

#include <algorithm>

#include "layers/LayerCodes.h"
#include "layers/NaturalOrder.h"

namespace layers {

namespace {

bool Takes(const PlannedLayer& layer) { return layer.source != LayerSource::Missing; }

const RecognisedFile* FindFile(const std::vector<RecognisedFile>& files, const std::string& name) {
  for (const RecognisedFile& file : files)
    if (file.name == name) return &file;
  return nullptr;
}

// A file that could go out under code without a check against it: a drill file for TXT, a
// Gerber file whose function does not contradict the code for the others.
bool Serves(const std::string& code, const RecognisedFile& file) {
  const FileKind wanted = code == "TXT" ? FileKind::Excellon : FileKind::Gerber;
  return file.kind == wanted && CodeAllowsFunction(code, file.function);
}

// The file a layer that stays home would serve with if it were ticked: its designed file
// where that is of the layer's kind, else the one recognition offers; empty when none.
std::string OfferedFile(const std::vector<RecognisedFile>& files, const PlannedLayer& layer) {
  const RecognisedFile* designed = layer.file.empty() ? nullptr : FindFile(files, layer.file);
  if (designed != nullptr && Serves(layer.code, *designed)) return layer.file;
  return layer.recognisedFile;
}

std::string UntickedWarning(const std::vector<RecognisedFile>& files, const PlannedLayer& layer) {
  return "图层没有勾选：" + layer.code + " 可取 " + OfferedFile(files, layer);
}

std::vector<PlannedLayer> GoingOut(const std::vector<PlannedLayer>& plan) {
  std::vector<PlannedLayer> out;
  for (const PlannedLayer& layer : plan)
    if (layer.goesOut) out.push_back(layer);
  return out;
}

// A layer that stays home although a file would serve it; one an earlier run renamed to
// its bare code was dealt with then.
bool LeftUnticked(const std::vector<RecognisedFile>& files, const PlannedLayer& layer) {
  return !layer.goesOut && !layer.alreadyRenamed && !OfferedFile(files, layer).empty();
}

const PlannedLayer* Unticked(const std::vector<RecognisedFile>& files, const std::vector<PlannedLayer>& plan,
                             const std::string& code) {
  for (const PlannedLayer& layer : plan)
    if (layer.code == code && LeftUnticked(files, layer)) return &layer;
  return nullptr;
}

// The maker reads the outline from GKO, or from GM1 where the outline was drawn on
// mechanical layer 1; a file that goes out under another code is not found there.
bool HasOutline(const std::vector<PlannedLayer>& goingOut) {
  for (const PlannedLayer& layer : goingOut) {
    if (layer.code == "GKO") {
      // The keep-out layer's file is the outline unless it is known to be something else.
      if (layer.alreadyRenamed) return true;
      if (Takes(layer) && layer.kind == FileKind::Gerber &&
          (!layer.function.IsKnown() || layer.function.kind == FunctionKind::Outline)) {
        return true;
      }
    }
    if (layer.code == "GM1" && Takes(layer) && layer.function.kind == FunctionKind::Outline) return true;
  }
  return false;
}

// The maker reads the holes from TXT only.
bool HasDrill(const std::vector<PlannedLayer>& goingOut) {
  for (const PlannedLayer& layer : goingOut) {
    if (layer.code == "TXT" && (layer.alreadyRenamed || (Takes(layer) && layer.function.IsDrill()))) return true;
  }
  return false;
}

// An unticked GKO that would take the outline, else an unticked GM1 whose file is the
// outline: the box to tick, where the folder does hold an outline.
const PlannedLayer* UntickedOutline(const std::vector<RecognisedFile>& files, const std::vector<PlannedLayer>& plan) {
  if (const PlannedLayer* gko = Unticked(files, plan, "GKO")) return gko;
  const PlannedLayer* gm1 = Unticked(files, plan, "GM1");
  const RecognisedFile* file = gm1 ? FindFile(files, OfferedFile(files, *gm1)) : nullptr;
  return file && file->function.kind == FunctionKind::Outline ? gm1 : nullptr;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
  return text;
}

void CheckLayer(const PlannedLayer& layer, std::vector<std::string>& warnings) {
  if (!Takes(layer)) return;
  const std::string taken = layer.code + " 取 " + layer.file;
  if (layer.kind == FileKind::Other) warnings.push_back("不是 Gerber 或钻孔文件：" + taken);
  if (!CodeAllowsFunction(layer.code, layer.function)) {
    warnings.push_back("功能与扩展名不符：" + taken + "，识别为" + FunctionNameChinese(layer.function));
  }
  if (!layer.otherFiles.empty()) warnings.push_back("同一层有多个文件：" + taken + "，不取 " + Joined(layer.otherFiles));
}

// The layers a board is made from besides outline and drill, which have their own checks;
// paste, pad masters and mechanical layers are left home on purpose often enough.
bool IsBoardLayer(const std::string& code) {
  for (const char* board : {"GTO", "GTS", "GTL", "GBL", "GBS", "GBO"})
    if (code == board) return true;
  return false;
}

// Inner copper by layer number, those of unknown number after them; names break ties,
// so that G2 comes before G10.
std::vector<const RecognisedFile*> InnerCopperFiles(const std::vector<RecognisedFile>& files) {
  std::vector<const RecognisedFile*> inner;
  for (const RecognisedFile& file : files)
    if (file.function.kind == FunctionKind::InnerCopper || file.unnumberedInnerCopper) inner.push_back(&file);
  const auto number = [](const RecognisedFile* f) {
    return f->unnumberedInnerCopper ? INT32_MAX : f->function.number;
  };
  std::stable_sort(inner.begin(), inner.end(), [&](const RecognisedFile* a, const RecognisedFile* b) {
    if (number(a) != number(b)) return number(a) < number(b);
    return NaturalLess(a->name, b->name);
  });
  return inner;
}

}  // namespace

std::vector<std::string> CheckPlan(const std::vector<RecognisedFile>& files, const std::vector<PlannedLayer>& plan) {
  std::vector<std::string> warnings;
  const std::vector<PlannedLayer> goingOut = GoingOut(plan);
  if (!HasOutline(goingOut)) {
    const PlannedLayer* box = UntickedOutline(files, plan);
    warnings.push_back(box ? UntickedWarning(files, *box) : "缺少外形层：GKO");
  }
  if (!HasDrill(goingOut)) {
    const PlannedLayer* box = Unticked(files, plan, "TXT");
    warnings.push_back(box ? UntickedWarning(files, *box) : "缺少钻孔文件：TXT");
  }
  for (const PlannedLayer& layer : goingOut) CheckLayer(layer, warnings);
  for (const PlannedLayer& layer : plan)
    if (IsBoardLayer(layer.code) && LeftUnticked(files, layer))
      warnings.push_back(UntickedWarning(files, layer));
  for (const RecognisedFile* file : InnerCopperFiles(files)) {
    const std::string function =
        file->unnumberedInnerCopper ? "内层铜箔，层号未知" : FunctionNameChinese(file->function);
    warnings.push_back("内层不会打包：" + file->name + "（" + function + "）");
  }
  return warnings;
}

}  // namespace layers
