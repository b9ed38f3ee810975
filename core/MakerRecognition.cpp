#include "core/MakerRecognition.h"

#include <algorithm>

#include "layers/FileSample.h"
#include "layers/GerberJob.h"
#include "layers/NameConventions.h"
#include "platform/Ascii.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

// As much of a job file as recognition reads.
constexpr std::size_t kJobFileLimit = 1024 * 1024;

bool IsJobFile(std::string_view name) {
  constexpr std::string_view kExtension = ".gbrjob";
  return name.size() > kExtension.size() &&
         platform::EqualsIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension);
}

std::string ReadUpTo(platform::FileStream& file, std::size_t limit) {
  std::string bytes(limit, '\0');
  std::size_t got = 0, n = 0;
  while (got < limit && (n = file.Read(bytes.data() + got, limit - got)) > 0) got += n;
  bytes.resize(got);
  return bytes;
}

// The head and tail recognition reads (layers/FileSample.h), each failure raised.
layers::FileSample ReadSample(const std::string& path) {
  layers::FileSample sample;
  platform::FileStream file(path, platform::FileStream::Mode::OpenRead);
  sample.head = ReadUpTo(file, layers::kSampleHeadBytes);
  const int64_t size = file.Size();
  const int64_t headEnd = static_cast<int64_t>(sample.head.size());
  if (size > headEnd) {
    file.Seek(std::max(headEnd, size - static_cast<int64_t>(layers::kSampleTailBytes)), platform::FileStream::Origin::Begin);
    sample.tail = ReadUpTo(file, layers::kSampleTailBytes);
  }
  return sample;
}

}  // namespace

std::vector<layers::RecognisedFile> RecogniseFolderForMaker(const std::string& folder) {
  const std::string path = platform::IncludeTrailingDelimiter(folder);
  std::vector<std::string> names;
  layers::GerberJobFindings jobs;
  for (const platform::DirEntry& entry : platform::ListFolder(path)) {
    if (!entry.IsPlainFile()) continue;
    names.push_back(entry.name);
    if (IsJobFile(entry.name)) {
      platform::FileStream job(path + entry.name, platform::FileStream::Mode::OpenRead);
      jobs.Add(entry.name, ReadUpTo(job, kJobFileLimit));
    }
  }
  const layers::NameContext context = layers::NameContextOf(names);
  std::vector<layers::RecognisedFile> files;
  for (const std::string& name : names) {
    const layers::FileSample sample = ReadSample(path + name);
    files.push_back(layers::RecogniseContent(name, sample.head, sample.tail, jobs, context));
  }
  return files;
}
