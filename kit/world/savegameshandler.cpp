#include "kit/world/savegameshandler.h"

#include <vector>

#include "kit/foundations/invarianttext.h"

namespace QVX::Questline {

std::unique_ptr<SavegamesHandler> SavegamesHandler::singleton_;

namespace {
// The integer lines in file order, line 52 (the scene name) aside.
template <class F>
void ForEachNumber(ConfigurationType& c, F&& f) {
  for (int32_t* v : {&c.playerMoney, &c.distanceRecord, &c.placeHolder_1, &c.placeHolder_2, &c.placeHolder_3,
                     &c.placeHolder_4, &c.placeHolder_5, &c.placeHolder_6, &c.placeHolder_7, &c.placeHolder_8,
                     &c.placeHolder_9})
    f(*v);
  for (int32_t& v : c.listOfItemsToUnlock) f(v);
}
}  // namespace

SavegamesHandler& SavegamesHandler::LoadIfNotExists() {
  if (!singleton_) {
    singleton_.reset(new SavegamesHandler());
    singleton_->LoadConfig();
  }
  return *singleton_;
}

void SavegamesHandler::Unload() { singleton_.reset(); }

void SavegamesHandler::LoadConfig() {
  // Read first: a file at the old place is only read while the new place holds none.
  std::vector<std::string> lines;
  const KitSaveFile::ReadState state = file_.Read(lines);
  GetConfigFilePath();
  KitSaveFile::LineReader reader(lines, state == KitSaveFile::ReadState::Unreadable);
  ConfigurationType fresh;
  ForEachNumber(fresh, [&](int32_t& v) { v = reader.ReadParameter(v); });
  fresh.lastLoadedScene = reader.ReadParameter(fresh.lastLoadedScene);
  fresh.lastLoadedStartingPoint = reader.ReadParameter(fresh.lastLoadedStartingPoint);
  // The first four items are always unlocked and the fifth never is.
  for (size_t i = 0; i < 4; ++i) fresh.listOfItemsToUnlock[i] = 1;
  fresh.listOfItemsToUnlock[4] = 0;
  parameters = fresh;
  if (reader.BadLines() > 0 || reader.UnreadLines() > 0)
    file_.KeepAside(std::to_string(reader.BadLines()) + " lines that are no whole number and " +
                    std::to_string(reader.UnreadLines()) + " lines beyond the " + std::to_string(LINE_COUNT));
  if (state != KitSaveFile::ReadState::Unreadable) SaveConfig();
}

void SavegamesHandler::SaveConfig() {
  std::vector<std::string> lines;
  lines.reserve(LINE_COUNT);
  ForEachNumber(parameters, [&](int32_t& v) { lines.push_back(QVX::Basics::InvariantText::WholeNumberToText(v)); });
  // A line break inside the name would shift every later line of the file.
  std::string scene = parameters.lastLoadedScene;
  for (char& c : scene)
    if (c == '\n' || c == '\r') c = ' ';
  lines.push_back(scene);
  lines.push_back(QVX::Basics::InvariantText::WholeNumberToText(parameters.lastLoadedStartingPoint));
  file_.Write(lines);
}

}  // namespace QVX::Questline
