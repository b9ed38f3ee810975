// The board's name as its files carry it: the stem that every layer file's name begins
// with ("board" of "board-F_Cu.gbr" and "board.drl", "amp" of "amp.GTL"), which the maker
// names are built from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "layers/Recognise.h"

namespace makers {

// The common beginning of the names of the files that have a layer, cut back to where a
// separator ("-", "_", "." or a blank) follows it in every name, without the separators at
// its end. Nothing when the names share no such stem (EasyEDA's "Gerber_TopLayer.GTL"
// beside "Drill_PTH_Through.DRL") or no file has a layer: the user then names the board.
std::optional<std::string> BoardNameOf(const std::vector<layers::RecognisedFile>& files);

}  // namespace makers
