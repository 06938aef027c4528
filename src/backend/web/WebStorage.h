#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "backend/web/WebImports.h"
#include "backend/web/KeyValueStorage.h"

namespace backend {

/// The page's localStorage, through the module's imports.
class WebStorage final : public KeyValueStorage {
 public:
  bool Get(std::string_view name, std::string& value) override {
    const int32_t size = orvalith_storage_size(name.data(), name.size());
    if (size < 0) return false;
    value.resize(static_cast<size_t>(size));
    if (size > 0) orvalith_storage_take(value.data());
    return true;
  }
  int Set(std::string_view name, std::string_view value) override {
    return orvalith_storage_set(name.data(), name.size(), value.data(), value.size());
  }
  int Remove(std::string_view name) override { return orvalith_storage_remove(name.data(), name.size()); }
  void Names(std::string_view prefix, std::vector<std::string>& names) override {
    const int32_t size = orvalith_storage_names(prefix.data(), prefix.size());
    if (size <= 0) return;
    std::string all(static_cast<size_t>(size), '\0');
    orvalith_storage_take(all.data());
    size_t begin = 0;
    while (begin < all.size()) {
      size_t end = all.find('\n', begin);
      if (end == std::string::npos) end = all.size();
      if (end > begin) names.emplace_back(all.substr(begin, end - begin));
      begin = end + 1;
    }
  }
};

}  // namespace backend
