#include "backend/web/TextureLedger.h"

namespace backend {

void TextureLedger::Unlink(uint32_t slot) {
  Entry& e = entries[slot];
  if (e.newer != None) entries[e.newer].older = e.older;
  else newest = e.older;
  if (e.older != None) entries[e.older].newer = e.newer;
  else oldest = e.newer;
  e.newer = e.older = None;
}

void TextureLedger::PushNewest(uint32_t slot) {
  Entry& e = entries[slot];
  e.newer = None;
  e.older = newest;
  if (newest != None) entries[newest].newer = slot;
  newest = slot;
  if (oldest == None) oldest = slot;
}

void TextureLedger::Touch(uint32_t slot) {
  entries[slot].lastFrame = frame;
  if (newest == slot) return;
  Unlink(slot);
  PushNewest(slot);
}

void TextureLedger::BeginFrame(bool lastDrawn) {
  ++frame;
  if (!lastDrawn) {
    for (uint64_t key : fresh) {
      const auto it = index.find(key);
      if (it != index.end()) Remove(it->second);
    }
  }
  fresh.clear();
}

void TextureLedger::Remove(uint32_t slot) {
  Entry& e = entries[slot];
  bytes -= e.bytes;
  index.erase(e.key);
  Unlink(slot);
  freeSlots.push_back(slot);
}

bool TextureLedger::Held(uint64_t key, Shape& shape) {
  const auto it = index.find(key);
  if (it == index.end()) return false;
  Touch(it->second);
  shape = entries[it->second].shape;
  return true;
}

TextureLedger::Use TextureLedger::Take(uint64_t key, size_t size, Shape shape) {
  const auto it = index.find(key);
  if (it != index.end()) {
    Touch(it->second);
    return {entries[it->second].texture, false};
  }
  uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries.size());
    entries.emplace_back();
  }
  Entry& e = entries[slot];
  e.key = key;
  e.texture = ++lastTexture;
  e.bytes = size;
  e.shape = shape;
  e.lastFrame = frame;
  PushNewest(slot);
  index.emplace(key, slot);
  bytes += size;
  ++uploads;
  fresh.push_back(key);
  return {e.texture, true};
}

void TextureLedger::EndFrame(std::vector<uint32_t>& dropped) {
  while (bytes > maxBytes && oldest != None && entries[oldest].lastFrame != frame) {
    dropped.push_back(entries[oldest].texture);
    Remove(oldest);
  }
}

void TextureLedger::Clear() {
  entries.clear();
  freeSlots.clear();
  index.clear();
  fresh.clear();
  newest = oldest = None;
  bytes = 0;
}

}  // namespace backend
