#pragma once
// The kit's config file: one value per line (cash, the two look sensitivities, 18
// reserved numbers, 100 stage and 100 weapon flags; 221 lines), read once per run by
// the first HUD and rewritten complete at once, then whenever a sensitivity changes.
// Numbers are written and read the same way on every machine, and a float reads back
// exactly as written. The file never costs what it holds: writes replace it atomically,
// off the frame; a file that exists but cannot be read (or is far too large to be one,
// or is no regular file) is never written over in that run; one holding lines that are
// no number, or more lines than the format, is copied to <file>.corrupt-<n> before the
// rewrite. A leading byte-order mark is skipped.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/combat/configparameters.h"
#include "platform/files/fileresult.h"

namespace QVX::Armory {

class ConfigSaver {
 public:
  static constexpr const char* FOLDER = "QVX/[SYSTEMS] Armory/Config";
  static constexpr const char* FILE_NAME = "Armory_Config_0009.txt";
  static constexpr int LINE_COUNT = 3 + ConfigParameters::PLACEHOLDERS + BasicDefines::MAX_SAVED_STAGES +
                                    BasicDefines::MAX_SAVED_WEAPONS;

  // Reads the next line of a file; the default for a missing line or one that is no number.
  class LineReader {
   public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}
    const std::string* Next();
    void MarkBad() { ++bad_; }  // the line just read held no number
    // Lines that were there but held no number, and lines never read.
    int BadLines() const { return bad_; }
    size_t UnreadLines() const { return next_ < lines_.size() ? lines_.size() - next_ : 0; }

   private:
    const std::vector<std::string>& lines_;
    size_t next_ = 0;
    int bad_ = 0;
  };

  static ConfigSaver* Singleton() { return singleton_.get(); }
  // Creates the saver (which reads the file) when there is none yet.
  static ConfigSaver& LoadIfNotExists();
  // Drops the saver; the next use reads the file again (a new data folder in tests).
  static void Unload();

  void ReadConfig();
  // Hands the file to the file writer; false, with a log line, when it is refused (the
  // file exists but could not be read, or no folder can hold it) or failed at once.
  // Memory is unchanged.
  bool SaveConfig();
  // The file's path, after making its folder and an empty file as needed; empty when
  // the folder cannot be made.
  std::filesystem::path GetConfigFilePath();
  static int32_t ReadParameter(LineReader& reader, int32_t def);
  static float ReadParameter(LineReader& reader, float def);

  ConfigParameters parameters;
  int writes = 0;  // complete files handed to the writer in this run

 private:
  ConfigSaver() = default;
  static std::filesystem::path Place();  // where the file is kept in the data folder
  std::filesystem::path FilePath();      // Place() after making its folder; empty when it cannot be made
  // The file's text, a missing file being empty; refused when it is far too large.
  static engine::FileResult<std::string> ReadFile(const std::filesystem::path& path);

  bool writesBlocked_ = false;  // the file exists but could not be read
  static std::unique_ptr<ConfigSaver> singleton_;
};

}  // namespace QVX::Armory
