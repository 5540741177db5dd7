#pragma once
// Reads the per-level tables of the combat scene. An index outside a table takes the
// nearest entry and says so in the log, so a level past the authored ones still plays.
#include <string_view>
#include <vector>

class LevelTable {
 public:
  LevelTable() = delete;
  // 0 (and a log line) for an empty table.
  static int Entry(const std::vector<int>& table, int index, std::string_view tableName);
};
