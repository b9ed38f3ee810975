// Points the system's temporary folder (TMPDIR; on Windows TMP and TEMP) at a test's own
// folder for as long as the object lives, and puts the variables back as they were: a test
// that left them pointing at its removed folder would break every later test of the process.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

class ScopedTempFolder {
 public:
  explicit ScopedTempFolder(const std::string& folder) {
#ifdef _WIN32
    for (const char* name : {"TMP", "TEMP"}) Set(name, folder);
#else
    Set("TMPDIR", folder);
#endif
  }
  ~ScopedTempFolder() {
    for (const auto& [name, value] : saved_) Put(name, value ? *value : std::string());
  }
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

 private:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Put(name, value);
  }
  // An empty value removes the variable.
  static void Put(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
#endif
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace platform::testing
