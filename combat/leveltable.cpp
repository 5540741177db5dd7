/*
 * Looks up a table entry, falling back to the nearest end and logging each miss.
 */
#include "combat/leveltable.h"

#include <string>

#include "platform/core/log.h"

int LevelTable::Entry(const std::vector<int>& table, int index, std::string_view tableName) {
  if (table.empty()) {
    engine::Debug::LogWarning("------- " + std::string(tableName) + " is empty; using 0");
    return 0;
  }
  const int last = static_cast<int>(table.size()) - 1;
  if (index >= 0 && index <= last) return table[static_cast<size_t>(index)];
  // In a table of 30 entries, index 30 reads entry 29 and -2 reads entry 0.
  const int used = index < 0 ? 0 : last;
  engine::Debug::LogWarning("------- " + std::string(tableName) + " has no entry " + std::to_string(index) +
                            "; using entry " + std::to_string(used));
  return table[static_cast<size_t>(used)];
}
