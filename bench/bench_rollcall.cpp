// Figures for the roll call: building the candidate pool of a 500-student class inside a
// class.ini of 60 classes × 60 students, and one rolling tick (200 ms timer; target well
// under 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/ini_file.h"
#include "common/random.h"
#include "common/text_codec.h"
#include "rollcall/draw.h"
#include "rollcall/pool.h"

namespace {

const char* const kBigClass = "大班";

std::filesystem::path makeClassIni() {
  const auto path = std::filesystem::temp_directory_path() / "jt_bench_rollcall_class.ini";
  std::string text;
  for (int c = 0; c < 60; ++c) {
    text += "[" + std::to_string(1700 + c) + "]\r\n";
    for (int s = 0; s < 60; ++s) {
      text += "学生" + std::to_string(c) + "_" + std::to_string(s) + "=" + std::to_string(1 + s % 3) + "\r\n";
    }
  }
  text += std::string("[") + kBigClass + "]\r\n";
  for (int s = 0; s < 500; ++s) text += "同学" + std::to_string(s) + "=" + std::to_string(1 + s % 3) + "\r\n";
  std::ofstream(path, std::ios::binary) << common::toLegacy(text);
  return path;
}

// *rebuild pool* on an unchanged file: 500 ratings, each read from the file through the
// settings layer (which checks the file's stamp at every read).
void BM_BuildPool_500of60x60(benchmark::State& state) {
  const common::IniFile ini(makeClassIni());
  const rollcall::RatingLevels levels{true, true, false};
  for (auto _ : state) {
    const auto pool = rollcall::buildPool(ini, kBigClass, kBigClass, levels);
    benchmark::DoNotOptimize(pool.names.data());
  }
}
BENCHMARK(BM_BuildPool_500of60x60)->Unit(benchmark::kMicrosecond);

// The same right after another window changed class.ini: the first read parses the file.
void BM_BuildPoolAfterFileChange_500of60x60(benchmark::State& state) {
  const auto path = makeClassIni();
  const rollcall::RatingLevels levels{true, true, false};
  for (auto _ : state) {
    const common::IniFile ini(path);
    const auto pool = rollcall::buildPool(ini, kBigClass, kBigClass, levels);
    benchmark::DoNotOptimize(pool.names.data());
  }
}
BENCHMARK(BM_BuildPoolAfterFileChange_500of60x60)->Unit(benchmark::kMicrosecond);

// One rolling tick over a pool of 500: copy the pool, draw `count` names without repeats.
void BM_RollingTick_Pool500(benchmark::State& state) {
  std::vector<std::string> pool;
  for (int s = 0; s < 500; ++s) pool.push_back("同学" + std::to_string(s));
  rollcall::DrawRequest request;
  request.pool = pool;
  request.count = static_cast<int>(state.range(0));
  common::Random random(1);
  for (auto _ : state) {
    const auto draw = rollcall::drawOnce(request, random);
    benchmark::DoNotOptimize(draw.entries.data());
  }
}
BENCHMARK(BM_RollingTick_Pool500)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// A rolling tick that also rebuilds the pool first, every rating read from class.ini: the
// worst case, if a window chose to rebuild at each tick.
void BM_RollingTickWithPoolRebuild_500of60x60(benchmark::State& state) {
  const common::IniFile ini(makeClassIni());
  common::Random random(1);
  for (auto _ : state) {
    const auto pool = rollcall::buildPool(ini, kBigClass, kBigClass, {});
    rollcall::DrawRequest request;
    request.pool = pool.names;
    const auto draw = rollcall::drawOnce(request, random);
    benchmark::DoNotOptimize(draw.entries.data());
  }
}
BENCHMARK(BM_RollingTickWithPoolRebuild_500of60x60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
