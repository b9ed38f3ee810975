// The checks made before a board's files go out, as one-line Chinese warnings (UTF-8):
// what a board maker would miss or misread in the files that the plan takes.
#pragma once

#include <string>
#include <vector>

#include "layers/LayerPlan.h"
#include "layers/Recognise.h"

namespace layers {

// The warnings for a plan made from files; the plan may hold layers that stay home
// (goesOut false), which only tell what an unticked box leaves behind. In this order:
//   "缺少外形层：GKO"        no layer that goes out takes the outline: GKO takes no Gerber
//                             file that is the outline or of unknown function, GM1 takes no
//                             outline, and GKO is not already renamed
//   "图层没有勾选：GKO 可取 board-Edge_Cuts.gm1"   instead, when an unticked GKO (or GM1)
//                             would take the outline
//   "缺少钻孔文件：TXT"      TXT takes no drill file and is not already renamed
//   "图层没有勾选：TXT 可取 board.drl"             instead, when an unticked TXT would take one
// then for each layer that goes out, in plan order:
//   "不是 Gerber 或钻孔文件：TXT 取 notes.txt"
//   "功能与扩展名不符：GTL 取 board.GTL，识别为底层铜箔"
//   "同一层有多个文件：GTL 取 a.GTL，不取 b.GTL、c.GTL"
// then for each other layer a board is made from (copper, mask, silk) that stays home
// although a file of the folder would serve it:
//   "图层没有勾选：GTS 可取 board-F_Mask.gbr"
// then for each inner copper file of the folder, which no code covers, by layer number
// (those of unknown number last, by name with numbers compared as numbers):
//   "内层不会打包：board.G1（内层铜箔 1）"
//   "内层不会打包：board.GP1（内层铜箔，层号未知）"
std::vector<std::string> CheckPlan(const std::vector<RecognisedFile>& files, const std::vector<PlannedLayer>& plan);

}  // namespace layers
