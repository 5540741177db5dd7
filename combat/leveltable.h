#pragma once
// Reads the combat scene's indexed tables (per level, and the player's damage per gun).
// An index outside a table takes the nearest entry and says so in the log, so a level or
// a gun past the authored ones still plays.
#include <string_view>
#include <vector>

class LevelTable {
 public:
  LevelTable() = delete;
  // 0 (and a log line) for an empty table.
  static int Entry(const std::vector<int>& table, int index, std::string_view tableName);
};
