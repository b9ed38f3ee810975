#include "zip/ZipRecords.h"

#include <cstring>
#include <vector>

#include "platform/BufferedFileStream.h"
#include "platform/CodePage.h"
#include "zip/LittleEndian.h"
#include "zip/ZipErrors.h"

using zipbytes::Get16;
using zipbytes::Get32;
using zipbytes::Put16;
using zipbytes::Put32;
using Origin = TBufferedFileStream::Origin;
using namespace zipformat;

uint32_t ValidDosDateTime(uint32_t dosDateTime) {
  const uint32_t time = dosDateTime & kDosHalfMask;
  const uint32_t date = dosDateTime >> kDosDateShift;
  uint32_t hour = (time >> kDosHourShift) & kDosHourMask;
  uint32_t minute = (time >> kDosMinuteShift) & kDosMinuteMask;
  uint32_t second = (time & kDosHalfSecondsMask) * 2;
  uint32_t year = kDosYearBase + ((date >> kDosYearShift) & kDosYearMask);
  uint32_t month = (date >> kDosMonthShift) & kDosMonthMask, day = date & kDosDayMask;
  bool changed = false;
  auto clamp = [&changed](uint32_t& v, uint32_t low, uint32_t high) {
    if (v < low) { v = low; changed = true; }
    if (v > high) { v = high; changed = true; }
  };
  clamp(hour, 0, 24);  // 24 is kept: it marks the value as no valid time of day
  clamp(minute, 0, 59);
  clamp(second, 0, 59);
  clamp(year, kDosYearBase, 2099);
  clamp(month, 1, 12);
  clamp(day, 1, 31);
  if (!changed) return dosDateTime;
  const uint32_t newTime = (hour << kDosHourShift) | (minute << kDosMinuteShift) | (second / 2);
  const uint32_t newDate =
      ((year - kDosYearBase) << kDosYearShift) | (month << kDosMonthShift) | day;
  return (newDate << kDosDateShift) | newTime;
}

namespace {

uint16_t CheckedLength(size_t length, const char* what) {
  if (length > kMax16) {
    throw EZipLimitError(std::string(what) + " is longer than 65535 bytes");
  }
  return static_cast<uint16_t>(length);
}

// Reads exactly count bytes into out; false on a short read.
bool ReadExactly(TBufferedFileStream& stream, std::string& out, size_t count) {
  out.resize(count);
  return count == 0 || stream.Read(out.data(), count) == count;
}

}  // namespace

std::string TZipHeaderInfo::ArchiveNameBytes() const {
  if (archiveName_) return *archiveName_;
  const std::string name = StoredName();
  if (GeneralFlags & kUtf8NameFlag) return name;
  return platform::AnsiToOem(name);
}

void TZipHeaderInfo::UpdateNameLength() {
  FileNameLength = CheckedLength(ArchiveNameBytes().size(), "Stored name");
}

void TZipHeaderInfo::SetFileName(std::string_view name) {
  if (name == fileName_) return;
  fileName_ = std::string(name);
  archiveName_.reset();
  UpdateNameLength();
}

void TZipHeaderInfo::SetDirectory(std::string_view folder) {
  std::string value(folder);
  if (!value.empty() && value.back() != '/') value += '/';
  if (value == directory_) return;
  directory_ = std::move(value);
  archiveName_.reset();
  UpdateNameLength();
}

void TZipHeaderInfo::SetFileComment(std::optional<std::string> comment) {
  if (comment && comment->empty()) comment.reset();
  FileCommentLength = comment ? CheckedLength(comment->size(), "File comment") : 0;
  comment_ = std::move(comment);
}

void TZipHeaderInfo::SetLocalExtraField(std::string bytes) {
  CheckedLength(bytes.size(), "Extra field");
  localExtra_ = std::move(bytes);
}

void TZipHeaderInfo::SetCentralExtraField(std::string bytes) {
  CheckedLength(bytes.size(), "Extra field");
  centralExtra_ = std::move(bytes);
}

// Splits the archive's name bytes into folder and name part in the file system's encoding.
void TZipHeaderInfo::SetStoredName(std::string_view archiveBytes) {
  archiveName_ = std::string(archiveBytes);
  const std::string name = (GeneralFlags & kUtf8NameFlag) ? std::string(archiveBytes)
                                                          : platform::OemToAnsi(archiveBytes);
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) {
    directory_.clear();
    fileName_ = name;
  } else {
    directory_ = name.substr(0, slash + 1);
    fileName_ = name.substr(slash + 1);
  }
}

bool TZipHeaderInfo::NeedsZip64() const {
  if (CompressedSize != kMax32 && UncompressedSize != kMax32 && LocalHeaderOffset != kMax32 &&
      DiskNumberStart != kMax16) {
    return false;
  }
  const auto* extra = reinterpret_cast<const uint8_t*>(centralExtra_.data());
  for (size_t at = 0; at + kExtraBlockHeaderSize <= centralExtra_.size();
       at += kExtraBlockHeaderSize + Get16(extra + at + kExtraBlockSizeOffset)) {
    if (Get16(extra + at) == kZip64ExtraId) return true;
  }
  return false;
}

void TZipHeaderInfo::WriteLocalHeader(TBufferedFileStream& stream) {
  const int64_t position = stream.Position();
  if (position < 0 || position > kMax32) {
    throw EZipLimitError("Zip archive offset passes 4 GiB");
  }
  LocalHeaderOffset = static_cast<uint32_t>(position);
  const std::string name = ArchiveNameBytes();
  FileNameLength = CheckedLength(name.size(), "Stored name");
  std::vector<uint8_t> header(kLocalFixedSize + name.size() + localExtra_.size());
  uint8_t* p = header.data();
  Put32(p, kLocalSignature);
  Put16(p + kLocalVersionNeeded, VersionNeeded);
  Put16(p + kLocalFlags, GeneralFlags);
  Put16(p + kLocalMethod, CompressionMethod);
  Put16(p + kLocalTime, static_cast<uint16_t>(DosDateTime));
  Put16(p + kLocalDate, static_cast<uint16_t>(DosDateTime >> kDosDateShift));
  Put32(p + kLocalCrc32, Crc32);
  Put32(p + kLocalCompressedSize, CompressedSize);
  Put32(p + kLocalUncompressedSize, UncompressedSize);
  Put16(p + kLocalNameLength, FileNameLength);
  Put16(p + kLocalExtraLength, static_cast<uint16_t>(localExtra_.size()));
  std::memcpy(p + kLocalFixedSize, name.data(), name.size());
  std::memcpy(p + kLocalFixedSize + name.size(), localExtra_.data(), localExtra_.size());
  stream.Write(header.data(), header.size());
}

void TZipHeaderInfo::WriteCentralHeader(TBufferedFileStream& stream) {
  const std::string name = ArchiveNameBytes();
  FileNameLength = CheckedLength(name.size(), "Stored name");
  // The comment length written is that of the bytes held, so the record is always whole.
  const std::string comment = comment_.value_or(std::string());
  FileCommentLength = static_cast<uint16_t>(comment.size());
  std::vector<uint8_t> header(kCentralFixedSize + name.size() + centralExtra_.size() +
                              comment.size());
  uint8_t* p = header.data();
  Put32(p, kCentralSignature);
  Put16(p + kCentralVersionMadeBy, VersionMadeBy);
  Put16(p + kCentralVersionNeeded, VersionNeeded);
  Put16(p + kCentralFlags, GeneralFlags);
  Put16(p + kCentralMethod, CompressionMethod);
  Put16(p + kCentralTime, static_cast<uint16_t>(DosDateTime));
  Put16(p + kCentralDate, static_cast<uint16_t>(DosDateTime >> kDosDateShift));
  Put32(p + kCentralCrc32, Crc32);
  Put32(p + kCentralCompressedSize, CompressedSize);
  Put32(p + kCentralUncompressedSize, UncompressedSize);
  Put16(p + kCentralNameLength, FileNameLength);
  Put16(p + kCentralExtraLength, static_cast<uint16_t>(centralExtra_.size()));
  Put16(p + kCentralCommentLength, FileCommentLength);
  Put16(p + kCentralDiskNumberStart, DiskNumberStart);
  Put16(p + kCentralInternalAttributes, InternalAttributes);
  Put32(p + kCentralExternalAttributes, ExternalAttributes);
  Put32(p + kCentralLocalHeaderOffset, LocalHeaderOffset);
  uint8_t* tail = p + kCentralFixedSize;
  std::memcpy(tail, name.data(), name.size());
  tail += name.size();
  std::memcpy(tail, centralExtra_.data(), centralExtra_.size());
  tail += centralExtra_.size();
  std::memcpy(tail, comment.data(), comment.size());
  stream.Write(header.data(), header.size());
}

bool TZipHeaderInfo::ReadCentralHeader(TBufferedFileStream& stream) {
  const int64_t start = stream.Position();
  auto refuse = [&] {
    stream.Seek(start, Origin::Begin);
    return false;
  };
  uint8_t h[kCentralFixedSize];
  if (stream.Read(h, sizeof h) != sizeof h || Get32(h) != kCentralSignature) return refuse();
  const uint16_t nameLength = Get16(h + kCentralNameLength);
  const uint16_t extraLength = Get16(h + kCentralExtraLength);
  const uint16_t commentLength = Get16(h + kCentralCommentLength);
  std::string name, extra;
  if (!ReadExactly(stream, name, nameLength) || !ReadExactly(stream, extra, extraLength)) {
    return refuse();
  }
  // The comment is loaded on demand; it must still lie inside the file.
  const int64_t commentEnd = stream.Position() + commentLength;
  if (commentEnd > stream.Size() || start > kMax32) return refuse();
  stream.Seek(commentEnd, Origin::Begin);

  Clear();
  VersionMadeBy = Get16(h + kCentralVersionMadeBy);
  VersionNeeded = Get16(h + kCentralVersionNeeded);
  GeneralFlags = Get16(h + kCentralFlags);
  CompressionMethod = Get16(h + kCentralMethod);
  DosDateTime = ValidDosDateTime(static_cast<uint32_t>(Get16(h + kCentralTime)) |
                                 (static_cast<uint32_t>(Get16(h + kCentralDate)) << kDosDateShift));
  Crc32 = Get32(h + kCentralCrc32);
  CompressedSize = Get32(h + kCentralCompressedSize);
  UncompressedSize = Get32(h + kCentralUncompressedSize);
  FileNameLength = nameLength;
  ExtraFieldLength = extraLength;
  FileCommentLength = commentLength;
  DiskNumberStart = Get16(h + kCentralDiskNumberStart);
  InternalAttributes = Get16(h + kCentralInternalAttributes);
  ExternalAttributes = Get32(h + kCentralExternalAttributes);
  LocalHeaderOffset = Get32(h + kCentralLocalHeaderOffset);
  CentralHeaderOffset = static_cast<uint32_t>(start);
  centralExtra_ = std::move(extra);
  SetStoredName(name);
  return true;
}

bool TZipHeaderInfo::ReadLocalHeader(TBufferedFileStream& stream) {
  const int64_t start = stream.Position();
  auto refuse = [&] {
    stream.Seek(start, Origin::Begin);
    return false;
  };
  uint8_t h[kLocalFixedSize];
  if (stream.Read(h, sizeof h) != sizeof h || Get32(h) != kLocalSignature) return refuse();
  const uint16_t nameLength = Get16(h + kLocalNameLength);
  const uint16_t extraLength = Get16(h + kLocalExtraLength);
  std::string name, extra;
  if (!ReadExactly(stream, name, nameLength) || !ReadExactly(stream, extra, extraLength) ||
      start > kMax32) {
    return refuse();
  }
  Clear();
  VersionMadeBy = 0;
  VersionNeeded = Get16(h + kLocalVersionNeeded);
  GeneralFlags = Get16(h + kLocalFlags);
  CompressionMethod = Get16(h + kLocalMethod);
  DosDateTime = ValidDosDateTime(static_cast<uint32_t>(Get16(h + kLocalTime)) |
                                 (static_cast<uint32_t>(Get16(h + kLocalDate)) << kDosDateShift));
  Crc32 = Get32(h + kLocalCrc32);
  CompressedSize = Get32(h + kLocalCompressedSize);
  UncompressedSize = Get32(h + kLocalUncompressedSize);
  FileNameLength = nameLength;
  ExtraFieldLength = extraLength;
  InternalAttributes = kInternalBinary;  // the local header holds no attributes
  ExternalAttributes = 0;
  LocalHeaderOffset = static_cast<uint32_t>(start);
  localExtra_ = std::move(extra);
  SetStoredName(name);
  return true;
}

void TEndCentral::SetZipComment(std::optional<std::string> comment) {
  if (comment && comment->empty()) comment.reset();
  ZipCommentLength = comment ? CheckedLength(comment->size(), "Zip comment") : 0;
  comment_ = std::move(comment);
}

void TEndCentral::ParseFixed(const uint8_t* record) {
  ThisDisk = Get16(record + kEndThisDisk);
  CentralStartDisk = Get16(record + kEndCentralStartDisk);
  EntriesThisDisk = Get16(record + kEndEntriesThisDisk);
  TotalEntries = Get16(record + kEndTotalEntries);
  CentralSize = Get32(record + kEndCentralSize);
  CentralOffset = Get32(record + kEndCentralOffset);
  ZipCommentLength = Get16(record + kEndCommentLength);
}

void TEndCentral::WriteEndCentral(TBufferedFileStream& stream) const {
  // The comment length written is that of the bytes held, so the record is always whole.
  const std::string comment = comment_.value_or(std::string());
  std::vector<uint8_t> record(kEndFixedSize + comment.size());
  uint8_t* p = record.data();
  Put32(p, Signature);
  Put16(p + kEndThisDisk, ThisDisk);
  Put16(p + kEndCentralStartDisk, CentralStartDisk);
  Put16(p + kEndEntriesThisDisk, EntriesThisDisk);
  Put16(p + kEndTotalEntries, TotalEntries);
  Put32(p + kEndCentralSize, CentralSize);
  Put32(p + kEndCentralOffset, CentralOffset);
  Put16(p + kEndCommentLength, static_cast<uint16_t>(comment.size()));
  std::memcpy(p + kEndFixedSize, comment.data(), comment.size());
  stream.Write(record.data(), record.size());
}
