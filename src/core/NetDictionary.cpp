#include "core/NetDictionary.h"

#include <algorithm>
#include <cstdint>

namespace core {
namespace {

// The bucket counts the runtime picks from, in order; past the last one it searches upwards.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// The largest array length the runtime uses for these tables.
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int64_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
    if (candidate % divisor == 0) return false;
  return true;
}

int32_t ExpandedSize(int32_t oldSize) {
  const int64_t doubled = 2 * static_cast<int64_t>(oldSize);
  if (doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
  return NetDictionary::PrimeAtLeast(static_cast<int32_t>(doubled > INT32_MAX ? INT32_MAX : doubled));
}

}  // namespace

int32_t NetDictionary::PrimeAtLeast(int32_t min) {
  for (int32_t prime : kPrimes)
    if (prime >= min) return prime;
  // Primes right after a multiple of 101 are skipped: the runtime's string hashing steps by it.
  for (int64_t candidate = min | 1; candidate < INT32_MAX; candidate += 2)
    if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return static_cast<int32_t>(candidate);
  return min;
}

std::optional<NetDictionary> NetDictionary::Restore(const std::vector<Entry>& stored, int32_t version,
                                                    int32_t hashSize) {
  if (hashSize < 0) return std::nullopt;
  if (hashSize == 0 && !stored.empty()) return std::nullopt;
  NetDictionary dictionary;
  // The runtime rounds a stored size up to its next table size before the entries go in; the
  // sizes it writes itself are table sizes already, so they come back unchanged.
  dictionary.hashSize = hashSize == 0 ? 0 : PrimeAtLeast(hashSize);
  // A repeated key refuses the whole: sorted keys show one in linear-logarithmic time, where a
  // search per entry would take quadratic time on a crafted map.
  if (stored.size() > 16) {
    std::vector<int32_t> keys(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) keys[i] = stored[i].key;
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return std::nullopt;
  } else {
    for (size_t i = 0; i < stored.size(); ++i)
      for (size_t k = 0; k < i; ++k)
        if (stored[k].key == stored[i].key) return std::nullopt;
  }
  dictionary.entries.reserve(stored.size());
  for (const Entry& entry : stored) dictionary.Insert(entry.key, entry.value);
  dictionary.version = version;
  return dictionary;
}

int NetDictionary::Find(int32_t key) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].key == key) return static_cast<int>(i);
  return -1;
}

bool NetDictionary::ContainsKey(int32_t key) const { return Find(key) >= 0; }

std::optional<int32_t> NetDictionary::TryGet(int32_t key) const {
  const int at = Find(key);
  if (at < 0) return std::nullopt;
  return entries[static_cast<size_t>(at)].value;
}

int32_t NetDictionary::Get(int32_t key) const { return TryGet(key).value_or(0); }

void NetDictionary::Set(int32_t key, int32_t value) {
  const int at = Find(key);
  if (at >= 0) {
    entries[static_cast<size_t>(at)].value = value;
  } else {
    Insert(key, value);
  }
  version = static_cast<int32_t>(static_cast<uint32_t>(version) + 1u);
}

void NetDictionary::Insert(int32_t key, int32_t value) {
  if (hashSize == 0) {
    hashSize = PrimeAtLeast(0);
  } else if (static_cast<int64_t>(entries.size()) >= hashSize) {
    hashSize = ExpandedSize(static_cast<int32_t>(entries.size()));
  }
  entries.push_back({key, value});
}

}  // namespace core
