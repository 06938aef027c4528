// The record reader on crafted input: an item map and a class far larger than any player's.
// Both grow linearly with their size (per-entry times stay flat as the argument grows); a
// reader that searched per entry would grow with the square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Nrbf.h"
#include "data/LocalData.h"
#include "data/LocalDataRecord.h"

namespace {

namespace nrbf = core::nrbf;

// A player's record whose item map holds `entries` materials, laid out as the runtime does.
std::vector<uint8_t> RecordWithItems(int entries) {
  LocalData player = LocalData::NewPlayer();
  player.Items.Set(4, 1);
  auto tree = nrbf::Read(LocalDataRecord::Write(player));
  nrbf::Object* items = nullptr;
  for (auto& member : tree.root->members)
    if (member.name == "Items") items = member.value.object.get();
  for (auto& member : items->members) {
    if (member.name == "KeyValuePairs") {
      nrbf::Object& pairs = *member.value.object;
      const nrbf::ObjectPtr model = pairs.elements[0];
      pairs.elements.clear();
      for (int key = 0; key < entries; ++key) {
        auto pair = std::make_shared<nrbf::Object>(*model);
        pair->members[0].value = nrbf::Value::Int32(key);
        pairs.elements.push_back(pair);
      }
    }
  }
  return nrbf::Write(*tree.root).bytes;
}

void BM_ReadLargeItemMap(benchmark::State& state) {
  const auto bytes = RecordWithItems(static_cast<int>(state.range(0)));
  LocalData record;
  std::string error;
  for (auto _ : state) {
    if (!LocalDataRecord::Read(bytes, record, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(record.Items.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadLargeItemMap)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// One class with as many distinct member names as the reader takes, and fewer.
void BM_ReadManyMemberNames(benchmark::State& state) {
  nrbf::ObjectPtr root = nrbf::Object::MakeClass("Root", "Lib");
  for (int i = 0; i < state.range(0); ++i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'm');
    root->Add(std::move(name), nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32), nrbf::Value::Int32(i));
  }
  const auto bytes = nrbf::Write(*root).bytes;
  nrbf::Graph graph;
  std::string error;
  for (auto _ : state) {
    if (!nrbf::Parse(bytes, graph, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(graph.nodes.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadManyMemberNames)->Arg(64)->Arg(256)->Arg(static_cast<int64_t>(nrbf::MaxMembers))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
