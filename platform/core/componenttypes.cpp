#include "platform/core/componenttypes.h"

namespace engine {

namespace {
uint32_t nextId = 1;                          // 0: a component not added through AddComponent
std::vector<std::vector<uint8_t>> answers;  // [concrete class][looked-up class]
}  // namespace

uint32_t ComponentTypes::Next() { return nextId++; }

uint8_t& ComponentTypes::Answer(uint32_t concrete, uint32_t looked) {
  if (concrete >= answers.size()) answers.resize(concrete + 1);
  std::vector<uint8_t>& row = answers[concrete];
  if (looked >= row.size()) row.resize(looked + 1, kUnknown);
  return row[looked];
}

}  // namespace engine
