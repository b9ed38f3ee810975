// The zip run: the file list expanded, the output opened (a new archive under its own name,
// or an update's temporary file), one entry per listed file, then the central directory and
// the end record; a failed run leaves no output behind and the reader's state as it was.
#include <memory>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "zip/FileListExpansion.h"
#include "zip/StoredNames.h"
#include "zip/ZipWriter.h"

using Mode = TBufferedFileStream::Mode;

int TZipWriter::BuildArchive() { return RunBuild(); }

int TZipWriter::RunBuild() {
  if (running_) throw Exception("The archive writer is already running a zip run");
  running_ = true;
  struct RunningFlag {
    bool& flag;
    ~RunningFlag() { flag = false; }
  } runningFlag{running_};

  const TZipSortMode savedMode = sortMode_;
  const bool savedKeepOpen = KeepZipOpen;
  StartRun();
  try {
    if (FilesList.Count() > 0) ExpandFiles();  // an error here comes before any file is made
    if (platform::FileExists(ZipName())) {
      StartUpdate();
    } else {
      StartNewArchive();
    }
    AnnounceRun();
    ZipListedFiles();
    WriteCentralDirectory();
    CloseOutput();  // here, so that a failing last flush fails the run
    FinishSuccessfulRun();
  } catch (...) {
    FinishFailedRun();
    SetSortMode(savedMode);
    KeepZipOpen = savedKeepOpen;
    CloseArchive();
    throw;
  }
  RestoreSortedView(savedMode);
  KeepZipOpen = savedKeepOpen;
  CloseArchive();
  return result_;
}

// Archive order while the run works. The sorted view is dropped rather than kept aside:
// the directory may be read again during the run, and the view is rebuilt from whatever is
// held at the end.
void TZipWriter::StartRun() {
  result_ = 0;
  currentDisk_ = 0;
  sortedView_.reset();
  KeepZipOpen = true;
  sortMode_ = TZipSortMode::ByNone;
  disposeList_.clear();
  tempName_.clear();
  outputCreated_ = false;
  updating_ = false;
  totalBytes_ = 0;
  runBytesDone_ = 0;
}

void TZipWriter::ExpandFiles() {
  TExpansionContext context{FilesList,
                            TStoreNameOptions{storePaths_, relativePaths_, storeVolumes_,
                                              Store83Names, RootDir},
                            recurse_,
                            ExcludeList,
                            ZipAction == TZipAction::zaFreshen,
                            ZipName(),
                            nullptr,
                            nullptr};
  if (OnNoSuchFile) {
    context.OnNoSuchFile = [this](const std::string& name) { OnNoSuchFile(*this, name); };
  }
  context.InHeldDirectory = [this](const std::string& fileName, const std::string& directory) {
    return InHeldDirectory(fileName, directory);
  };
  totalBytes_ = ExpandFileList(context);
}

// With freshening, whether the held directory (read now if needed) has this stored name.
bool TZipWriter::InHeldDirectory(const std::string& fileName, const std::string& directory) {
  if (!HasDirectory()) {
    if (!platform::FileExists(ZipName())) return false;
    OpenArchive();
    CloseArchive();
  }
  const std::string wanted = directory + fileName;
  for (int i = 0; i < entryList_->Count(); ++i) {
    if (CompareTextAscii((*entryList_)[i]->StoredName(), wanted) == 0) return true;
  }
  return false;
}

// A new archive is written in place, under its own name.
void TZipWriter::StartNewArchive() {
  if (platform::PathExists(ZipName()) && !platform::DirectoryExists(ZipName())) {
    platform::ThrowCreateError(ZipName(), platform::FileExistsError());  // a FIFO or device is no archive
  }
  AllocDeflateBuffers();
  tempName_ = ZipName();
  OpenOutput();
}

void TZipWriter::OpenOutput() {
  outputStream_ = std::make_unique<TBufferedFileStream>(tempName_, Mode::Create);
  outputCreated_ = true;
  runNameList_ = std::make_unique<TSortedZip>(TZipSortMode::ByName, TDuplicates::Error, false);
  runEntryList_ = std::make_unique<TSortedZip>(TZipSortMode::ByNone, TDuplicates::Error, true);
  newEndCentral_.Clear();
}

void TZipWriter::AllocDeflateBuffers() {
  if (!deflateBuffers_) deflateBuffers_ = std::make_unique<TDeflateBuffers>();
}

void TZipWriter::FreeDeflateBuffers() {
  deflateBuffers_.reset();
  storeBuffer_ = std::vector<uint8_t>();
}

// OnStartZipInfo hears how many files the run adds and how many bytes they hold, and may
// stop the run before the first of them is written.
void TZipWriter::AnnounceRun() {
  if (FilesList.Count() == 0 || !OnStartZipInfo) return;
  bool stopNow = false;
  OnStartZipInfo(*this, FilesList.Count(), totalBytes_, newEndCentral_, stopNow);
  if (stopNow) throw EUserCanceled("User canceled Zip operation.");
}

// One listed file as a new entry; recorded when ZipOneFile wrote it.
bool TZipWriter::ZipListedFile(const std::string& path) {
  auto header = std::make_unique<TZipHeaderInfo>();
  CurrentHeader = header.get();
  bool written;
  try {
    written = ZipOneFile(path);
  } catch (...) {
    CurrentHeader = nullptr;
    throw;
  }
  CurrentHeader = nullptr;
  if (written) RecordEntry(std::move(header), true, path);
  return written;
}

// Adds an entry written to the output to both run lists and the end record's counts. A
// new or replacing file counts in the result; a carried-over entry does not.
void TZipWriter::RecordEntry(std::unique_ptr<TZipHeaderInfo> header, bool counts,
                             const std::string& sourceFile) {
  TZipHeaderInfo* entry = header.get();
  runEntryList_->AddOwned(std::move(header));
  try {
    runNameList_->Add(entry);
  } catch (...) {
    runEntryList_->Delete(runEntryList_->IndexOf(entry));  // never half recorded
    throw;
  }
  ++newEndCentral_.TotalEntries;
  ++newEndCentral_.EntriesThisDisk;
  if (counts) {
    ++result_;
    if (Dispose) disposeList_.push_back(sourceFile);
  }
}

void TZipWriter::WriteCentralDirectory() {
  TBufferedFileStream& out = *outputStream_;
  const int64_t start = out.Position();
  if (start < 0 || static_cast<uint64_t>(start) > offsetLimit_) {
    throw EZipLimitError("The central directory of \"" + ZipName() +
                         "\" would start beyond 4 GiB, the reach of zip offsets");
  }
  newEndCentral_.CentralOffset = static_cast<uint32_t>(start);
  newEndCentral_.CentralStartDisk = static_cast<uint16_t>(currentDisk_);
  for (int i = 0; i < runEntryList_->Count(); ++i) {
    CurrentHeader = (*runEntryList_)[i];
    CurrentHeader->WriteCentralHeader(out);
  }
  CurrentHeader = nullptr;
  newEndCentral_.CentralSize = static_cast<uint32_t>(out.Position() - start);
  newEndCentral_.ThisDisk = static_cast<uint16_t>(currentDisk_);
  newEndCentral_.WriteEndCentral(out);
}

// Closes the output; a failing last flush fails the run. A new archive is flushed to the
// disk with its folder entry before success is reported; an update's temporary file is
// flushed when it is copied into place.
void TZipWriter::CloseOutput() {
  if (!updating_) outputStream_->Sync();
  outputStream_->Close();
  if (!updating_) {
    platform::SyncFolder(platform::ExtractFilePath(platform::ExpandFileName(ZipName())));
    outputCreated_ = false;  // the archive is complete: never deleted now
  }
}

void TZipWriter::FinishSuccessfulRun() {
  FreeDeflateBuffers();
  outputStream_.reset();
  const std::string name = ZipName();
  if (updating_) ForgetArchive();
  SetZipName(name);
  if (updating_) {
    ReplaceArchive();
    outputCreated_ = false;
  }
  if (Dispose) {
    for (const std::string& file : disposeList_) {
      bool skip = false;
      if (OnDisposeFile) OnDisposeFile(*this, file, skip);
      if (!skip) platform::DeleteFile(file);
    }
    disposeList_.clear();
  }
  HoldDirectory(std::move(runEntryList_), newEndCentral_);
  SetArchiveTimeFrom(ZipName());
  numberOfDisks_ = currentDisk_ + 1;
  newEndCentral_.Clear();
}

void TZipWriter::FinishFailedRun() noexcept {
  FreeDeflateBuffers();
  inputStream_.reset();
  outputStream_.reset();  // the destructor swallows flush errors: the file goes anyway
  runNameList_.reset();
  runEntryList_.reset();
  if (outputCreated_) platform::DeleteFile(tempName_);
  outputCreated_ = false;
  disposeList_.clear();
  newEndCentral_.Clear();
  CurrentHeader = nullptr;
}

// After a successful run the caller's sort mode holds again over the new directory; sorted
// by name, that view is the run's own name list, kept rather than built again.
void TZipWriter::RestoreSortedView(TZipSortMode mode) {
  if (mode != TZipSortMode::ByName) {
    SetSortMode(mode);
    runNameList_.reset();
  } else {
    HoldSortedView(std::move(runNameList_), TZipSortMode::ByName);
  }
}
