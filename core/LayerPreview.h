// What each layer of a folder will take, before Execute: the folder's files recognised by
// their content and names, the plan for the layer codes, what Execute would report for each
// ticked layer, and the checks a board maker's eyes would make. Shared by the windows'
// preview, tavelo-cli --plan and recognition mode, so that what the checks say is what
// Execute then does.
#pragma once

#include <string>
#include <vector>

#include "core/ExecuteRequest.h"
#include "layers/LayerPlan.h"
#include "layers/Recognise.h"

struct TLayerPreview {
  std::vector<layers::RecognisedFile> files;  // every plain file of the folder
  std::vector<layers::PlannedLayer> plan;     // one per layer code, in layer order
  std::vector<TLayerResult> outcomes;         // one per ticked layer: Planned, or what Execute would report
  // The checks beyond the layers' own messages (Chinese, UTF-8): files the archive will
  // lack, layers left unticked, inner layers no code covers, and the like.
  std::vector<std::string> warnings;
  // Every line the windows' checks show: a folder that does not exist or a contact name the
  // archive cannot carry, else the messages Execute would give the ticked layers, then the
  // warnings. Empty when nothing is to be said.
  std::vector<std::string> checks;
};

// The preview of the request's folder as its Execute would meet it: the ticked layers,
// recognition mode (a code without a "*.CODE" file takes the file recognised as its
// layer), and with packaging the contact name and the files that will not go in.
TLayerPreview PreviewLayers(const TExecuteRequest& request);

// "文件夹不存在：" + the folder as given.
std::string MissingFolderMessage(const std::string& folder);
