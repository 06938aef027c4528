#pragma once
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/Base64.h"

/// The saved-record fixtures written by the .NET runtime's serializer (tests/core/fixtures/nrbf):
/// each has a name, the values line the runtime printed after reading it back, and its bytes.
struct NrbfFixture {
  std::string name;
  std::string values;
  std::string base64;
  std::vector<uint8_t> bytes;
};

/// The bytes of a file under tests/core/fixtures/nrbf (empty when it cannot be read). Through
/// the C library: the core's tests link nothing above it, and file streams are not everywhere
/// (WebAssembly's libc++ has none).
inline std::string ReadNrbfFixtureFile(const std::string& file) {
  std::string bytes;
  if (std::FILE* in = std::fopen((std::string(ORVALITH_TEST_DIR) + "/core/fixtures/nrbf/" + file).c_str(), "rb")) {
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, got);
    std::fclose(in);
  }
  return bytes;
}

inline std::vector<NrbfFixture> LoadNrbfFixtures() {
  std::vector<NrbfFixture> fixtures;
  for (const char* file : {"records.txt", "records_extra.txt"}) {
    std::istringstream in(ReadNrbfFixtureFile(file));
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("name: ", 0) == 0) {
        fixtures.push_back({line.substr(6), {}, {}, {}});
      } else if (line.rfind("values: ", 0) == 0 && !fixtures.empty()) {
        fixtures.back().values = line.substr(8);
      } else if (line.rfind("base64: ", 0) == 0 && !fixtures.empty()) {
        fixtures.back().base64 = line.substr(8);
        fixtures.back().bytes = core::Base64Decode(fixtures.back().base64).bytes;
      }
    }
  }
  return fixtures;
}

inline const NrbfFixture& FindNrbfFixture(const std::vector<NrbfFixture>& fixtures, const std::string& name) {
  for (const auto& fixture : fixtures)
    if (fixture.name == name) return fixture;
  static const NrbfFixture none;
  return none;
}

/// Every fixture, read once per test program.
inline const std::vector<NrbfFixture>& NrbfFixtures() {
  static const std::vector<NrbfFixture> fixtures = LoadNrbfFixtures();
  return fixtures;
}

/// The stored bytes of a fixture by name (empty when there is none).
inline const std::vector<uint8_t>& NrbfFixtureBytes(const std::string& name) {
  return FindNrbfFixture(NrbfFixtures(), name).bytes;
}
