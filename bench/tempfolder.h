#pragma once
// A fresh folder of the benchmark's own under the temp directory, removed when it goes:
// two benchmarks running at once never share a data folder, and none writes into the
// player's own. `UseAsData` makes it the data folder of everything stored.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/datapaths.h"

namespace bench {

class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";  // a TMPDIR that names no folder
    std::string pattern = (temp / ("ironquake-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("bench: cannot make a temporary folder");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  const TempFolder& UseAsData() const {
    engine::DataPaths::SetDataDir(path_);
    return *this;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
