// Figures for the plain file layer. Printed by scripts/bench.sh as "name: value" lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/ini_file.h"
#include "common/text_codec.h"

namespace {

std::filesystem::path makeIni(int keys) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("jt_bench_" + std::to_string(keys) + ".ini");
  std::string text;
  const int perSection = 100;
  for (int i = 0; i < keys; ++i) {
    if (i % perSection == 0) text += "[班级" + std::to_string(i / perSection) + "]\r\n";
    text += "学生" + std::to_string(i) + "=" + std::to_string(1 + i % 3) + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << common::toLegacy(text);
  return path;
}

// One lookup in a 10,000-key file, the file checked on disk each time.
void BM_IniLookup10k(benchmark::State& state) {
  const auto path = makeIni(10000);
  common::IniFile ini(path);
  int i = 0;
  for (auto _ : state) {
    const int k = (i++ * 7919) % 10000;
    benchmark::DoNotOptimize(ini.readInteger("班级" + std::to_string(k / 100),
                                             "学生" + std::to_string(k), 5));
  }
}
BENCHMARK(BM_IniLookup10k)->Unit(benchmark::kMicrosecond);

// The first lookup after the file changed: a full parse of 10,000 keys.
void BM_IniFirstLookupAfterChange10k(benchmark::State& state) {
  const auto path = makeIni(10000);
  for (auto _ : state) {
    common::IniFile ini(path);
    benchmark::DoNotOptimize(ini.readInteger("班级50", "学生5050", 5));
  }
}
BENCHMARK(BM_IniFirstLookupAfterChange10k)->Unit(benchmark::kMicrosecond);

void BM_IniWrite10k(benchmark::State& state) {
  const auto path = makeIni(10000);
  common::IniFile ini(path);
  int i = 0;
  for (auto _ : state) ini.writeInteger("班级3", "学生300", 1 + (i++ % 3));
}
BENCHMARK(BM_IniWrite10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
