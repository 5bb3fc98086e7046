// How long loading the largest file and each single edit take, next to a plain copy of the
// same bytes as the baseline of the run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "FixtureBuilder.h"
#include "PageReads.h"
#include "RecordingNotices.h"
#include "record/AttributeRules.h"
#include "record/Attributes.h"
#include "record/SkillRules.h"
#include "record/WaypointRules.h"

namespace kestrava {
namespace {

// The largest file a position can address, every optional field stored.
std::vector<std::uint8_t> LargestFile() {
  fixtures::FixtureSpec spec;
  spec.new_skills = 1;
  spec.new_stats = 2;
  spec.experience = 3000;
  spec.fourth_field = 4;
  spec.fifth_field = 5;
  spec.tail_bytes = 0;
  spec.tail_bytes = SaveImage::kMaxBytes - static_cast<int>(fixtures::BuildFixture(spec).size());
  return fixtures::BuildFixture(spec);
}

Record LoadedRecord() {
  Record record;
  record.image.Assign(LargestFile());
  fixtures::ReadAllPages(record);
  return record;
}

void BM_BaselineCopyOfTheFile(benchmark::State& state) {
  const auto file = LargestFile();
  std::vector<std::uint8_t> copy(file.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), file.data(), file.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BaselineCopyOfTheFile);

void BM_LoadLargestFileAndFillAllPages(benchmark::State& state) {
  const auto file = LargestFile();
  for (auto _ : state) {
    Record record;
    record.image.Assign(file);
    fixtures::ReadAllPages(record);
    benchmark::DoNotOptimize(record.image.Bytes().data());
  }
}
BENCHMARK(BM_LoadLargestFileAndFillAllPages);

void BM_CommitStrength(benchmark::State& state) {
  Record record = LoadedRecord();
  fixtures::RecordingNotices notices;
  for (auto _ : state)
    benchmark::DoNotOptimize(CommitPlainAttribute(record, Attribute::kStrength, "250", notices));
}
BENCHMARK(BM_CommitStrength);

void BM_DropAndAddNewSkills(benchmark::State& state) {
  Record record = LoadedRecord();
  fixtures::RecordingNotices notices;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CommitPoints(record, kNewSkillsField, "", notices));
    benchmark::DoNotOptimize(CommitPoints(record, kNewSkillsField, "7", notices));
  }
}
BENCHMARK(BM_DropAndAddNewSkills);

void BM_CommitLevel(benchmark::State& state) {
  Record record = LoadedRecord();
  fixtures::RecordingNotices notices;
  for (auto _ : state) benchmark::DoNotOptimize(CommitLevel(record, "42", notices));
}
BENCHMARK(BM_CommitLevel);

void BM_CommitSkill(benchmark::State& state) {
  Record record = LoadedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(CommitSkill(record, 2, 7, "13"));
}
BENCHMARK(BM_CommitSkill);

void BM_StoreWaypointsOfAnAct(benchmark::State& state) {
  Record record = LoadedRecord();
  for (auto _ : state) {
    benchmark::DoNotOptimize(StoreWaypointFlags(record.image, 2, TickAct({}, 3)));
  }
}
BENCHMARK(BM_StoreWaypointsOfAnAct);

}  // namespace
}  // namespace kestrava

BENCHMARK_MAIN();
