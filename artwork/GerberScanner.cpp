#include "artwork/GerberScanner.h"

#include <cstring>

#include "artwork/GerberError.h"

namespace artwork {

namespace {

constexpr char kEndOfWord = '*';
constexpr char kBlockFence = '%';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

void GerberScanner::SkipBlanks() {
  while (at_ < bytes_.size() && IsBlank(bytes_[at_])) {
    if (bytes_[at_] == '\n') ++line_;
    ++at_;
  }
}

// The bytes from here up to `end` without line breaks and without blanks at either end;
// moves past them. A word on one line, nearly every word, is copied once, straight from
// the file, instead of a byte at a time into a string that trimming copied again: a fifth
// fewer instructions for reading a KiCad ground pour.
std::string GerberScanner::TakeWord(size_t end) {
  const std::string_view span = bytes_.substr(at_, end - at_);
  at_ = end;
  if (std::memchr(span.data(), '\n', span.size()) == nullptr &&
      std::memchr(span.data(), '\r', span.size()) == nullptr) {
    return std::string(Trimmed(span));
  }
  std::string word;
  word.reserve(span.size());
  for (const char c : span) {
    if (c == '\n') ++line_;
    if (c != '\n' && c != '\r') word.push_back(c);
  }
  return std::string(Trimmed(word));
}

void GerberScanner::ReadBlock() {
  const int blockLine = line_;
  const size_t close = bytes_.find(kBlockFence, at_ + 1);
  if (close == std::string_view::npos) {
    throw GerberFault("以 % 开始的命令没有结束的 %");
  }
  ++at_;
  block_.clear();
  blockNext_ = 0;
  while (at_ < close) {
    SkipBlanks();
    if (at_ >= close) break;
    const int wordLine = line_;
    size_t end = bytes_.find(kEndOfWord, at_);
    const bool terminated = end != std::string_view::npos && end < close;
    if (!terminated) end = close;
    GerberCommand word;
    word.kind = GerberCommand::Kind::Extended;
    word.line = wordLine;
    word.text = TakeWord(end);
    if (terminated) ++at_;
    if (!block_.empty() && block_.front().kind == GerberCommand::Kind::Macro) {
      if (!word.text.empty()) block_.front().statements.push_back(std::move(word.text));
      continue;
    }
    if (block_.empty() && word.text.starts_with("AM")) word.kind = GerberCommand::Kind::Macro;
    if (word.text.empty()) continue;
    block_.push_back(std::move(word));
  }
  at_ = close + 1;
  if (!block_.empty()) block_.front().line = blockLine;
}

bool GerberScanner::NextFromBlock(GerberCommand& command) {
  if (blockNext_ >= block_.size()) return false;
  command = std::move(block_[blockNext_++]);
  return true;
}

bool GerberScanner::Next(GerberCommand& command) {
  for (;;) {
    if (NextFromBlock(command)) return true;
    SkipBlanks();
    if (at_ >= bytes_.size()) return false;
    if (bytes_[at_] == kBlockFence) {
      ReadBlock();
      continue;
    }
    size_t end = bytes_.find(kEndOfWord, at_);
    const bool terminated = end != std::string_view::npos;
    if (!terminated) end = bytes_.size();
    command = GerberCommand{};
    command.line = line_;
    command.text = TakeWord(end);
    if (terminated) ++at_;
    if (command.text.empty()) continue;
    return true;
  }
}

}  // namespace artwork
