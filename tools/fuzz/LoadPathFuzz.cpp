// The whole load path on arbitrary stored text: the input's first line is the stored text of the
// first record, the rest that of the second; both go into a store and MyInfo loads them as at
// start-up (Base64, the record reader, a fresh record for anything refused). The same input is
// also offered to the save tool's import. Nothing may crash, leak or read out of bounds, a
// refused text must be kept aside, and what loads must save and load again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "data/MyInfo.h"
#include "data/PrefsSerializer.h"
#include "data/SaveTransfer.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Services.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void FuzzLoad(const std::string& stored, const std::string& storedEx) {
  platform::MemoryPrefsStore store;
  platform::GetServices().prefs = &store;
  store.SetString(MyInfo::LocalDataKey, stored);
  store.SetString(MyInfo::LocalDataExKey, storedEx);

  MyInfo info;
  info.Load();
  info.LoadEx();
  // Either record is there afterwards: the one stored, or a fresh one saved over it.
  Check(store.HasKey(MyInfo::LocalDataKey) && store.HasKey(MyInfo::LocalDataExKey));
  const bool keptFirst = *store.GetString(MyInfo::LocalDataKey) == stored;
  const bool keptSecond = *store.GetString(MyInfo::LocalDataExKey) == storedEx;
  // Whatever was refused was kept aside before the fresh record replaced it.
  Check(store.KeptAside().size() == static_cast<size_t>(!keptFirst) + static_cast<size_t>(!keptSecond));
  Check(info.HealthPoint() == core::Decimal::FromUInt64(info.GetBaseHealthPoint()));

  // What was loaded saves to text that loads to the same record.
  info.Save();
  info.SaveEx();
  const auto again = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  const auto againEx = PrefsSerializer::Load<LocalDataEx>(MyInfo::LocalDataExKey);
  Check(again && againEx);
  Check(again->Monster == info.Monster() && again->Gold.ToString() == info.Gold().ToString() &&
        again->Items == info.GetItems() && again->Levels == info.GetLocalData().Levels &&
        again->CertKey == info.CertKey());
  Check(againEx->Flags == info.GetLocalDataEx().Flags && againEx->Achievements == info.GetLocalDataEx().Achievements);
  platform::GetServices().prefs = nullptr;
}

void FuzzImport(std::string_view text) {
  const SaveTransfer::Result imported = SaveTransfer::Import(text);
  if (!imported.Ok()) return;
  Check(SaveTransfer::CheckMyInfo(imported.values.myInfo).empty());
  Check(SaveTransfer::CheckMyInfoEx(imported.values.myInfoEx).empty());
  const SaveTransfer::Result exported = SaveTransfer::Export(imported.values);
  Check(exported.Ok());
  const SaveTransfer::Result back = SaveTransfer::Import(exported.text);
  Check(back.Ok() && back.values.myInfo == imported.values.myInfo && back.values.myInfoEx == imported.values.myInfoEx);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  core::SetLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t line = text.find('\n');
  FuzzLoad(std::string(text.substr(0, line)), line == std::string_view::npos ? std::string() : std::string(text.substr(line + 1)));
  FuzzImport(text);
  return 0;
}
