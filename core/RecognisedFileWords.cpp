#include "core/RecognisedFileWords.h"

#include "layers/Evidence.h"
#include "layers/FileKind.h"
#include "layers/LayerFunction.h"

std::vector<TRecognisedFileWords> RecognisedFileWordsOf(const TExecuteReport& report) {
  std::vector<TRecognisedFileWords> words;
  for (const layers::RecognisedFile& f : report.files) {
    TRecognisedFileWords w{f.name, layers::FileKindName(f.kind), std::nullopt, std::nullopt};
    if (f.function.IsKnown()) w.function = layers::FunctionName(f.function);
    if (!f.evidence.IsNone()) w.evidence = layers::EvidenceText(f.evidence);
    words.push_back(std::move(w));
  }
  return words;
}
