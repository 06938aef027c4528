#include "engine/ComponentType.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

struct Numbers {
  std::unordered_map<std::type_index, uint32_t> classes;  // numbers from 1
  uint32_t asked = 0;
};

Numbers& Get() {
  static Numbers numbers;
  return numbers;
}

}  // namespace

uint32_t ComponentTypes::Number(const std::type_info& type) {
  Numbers& n = Get();
  return n.classes.try_emplace(std::type_index(type), static_cast<uint32_t>(n.classes.size() + 1)).first->second;
}

uint32_t ComponentTypes::NextAsked() { return Get().asked++; }

int8_t& ComponentTypes::Grow(uint32_t classNumber, uint32_t asked) {
  if (known.size() <= classNumber) known.resize(classNumber + 1);
  std::vector<int8_t>& row = known[classNumber];
  // Rows grow by more than one so a warm game asks for no more room.
  if (row.size() <= asked) row.resize(std::max<size_t>(asked + 1, row.size() + 16), -1);
  return row[asked];
}

}  // namespace engine
