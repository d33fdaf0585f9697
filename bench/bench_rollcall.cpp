// Figures for the roll call: building the candidate pool of a 500-student class inside a
// class.ini of 60 classes × 60 students, one rolling tick (200 ms timer; target well under
// 5 ms), and a finished draw with a school year's record (the window's share: target well
// under 16 ms whatever the record's length; the time until the files hold it; the former
// rewrite of every file on the window thread, for scale).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#if defined(__unix__)
#include <time.h>
#endif

#include "common/ini_file.h"
#include "common/random.h"
#include "common/text_codec.h"
#include "rollcall/background_writer.h"
#include "rollcall/call_counts.h"
#include "rollcall/draw.h"
#include "rollcall/draw_record.h"
#include "rollcall/draw_session.h"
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

// A data folder with `rows` record rows and the counts of 600 students.
std::filesystem::path makeYearOfDraws(int rows) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("jt_bench_rollcall_year_" + std::to_string(rows));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  rollcall::DrawRecord record;
  for (int i = 1; i < rows; ++i) {
    record.appendDraw("学生" + std::to_string(i % 600), "数学", "2026/9/" + std::to_string(i % 30 + 1));
  }
  (void)record.save(folder);
  std::string counts = "[dianming]\r\n";
  for (int s = 0; s < 600; ++s) counts += "学生" + std::to_string(s) + "=" + std::to_string(rows / 600) + "\r\n";
  std::ofstream(folder / "dianmingtongji.ini", std::ios::binary) << common::toLegacy(counts);
  return folder;
}

// The program's objects of a panel over that folder, and a single-name draw.
struct YearOfDraws {
  explicit YearOfDraws(int rows)
      : folder(makeYearOfDraws(rows)),
        classIni(folder / "class.ini"),
        counts(folder / "dianmingtongji.ini", writer),
        record(rollcall::DrawRecord::load(folder).record),
        session(random, classIni, counts, record, folder, writer) {
    for (int s = 0; s < 50; ++s) options.pool.push_back("学生" + std::to_string(s));
  }
  std::filesystem::path folder;
  common::IniFile classIni;
  common::Random random{1};
  rollcall::BackgroundWriter writer;
  rollcall::CallCounts counts;
  rollcall::DrawRecord record;
  rollcall::DrawSession session;
  rollcall::DrawOptions options;
  rollcall::DrawMoment moment{"数学", "2027/6/30"};
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU time of the calling thread: on a busy machine the wall time also counts the time the
// thread waited for a core.
double threadCpuSeconds() {
#if defined(__unix__)
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#else
  return 0;
#endif
}

// The window thread's share of a finished single-name draw: the record row, the call count,
// both handed to the writer, which writes meanwhile as it does in the program. Counters: the
// median and slowest wall time of one draw, the window thread's CPU time in the slowest one
// (small when the thread only waited for a core on a busy machine) and its mean.
void BM_FinishedDrawWindowThread(benchmark::State& state) {
  YearOfDraws year(static_cast<int>(state.range(0)));
  std::vector<std::pair<double, double>> took;  // wall, CPU
  for (auto _ : state) {
    state.PauseTiming();
    year.session.tick(year.options);
    state.ResumeTiming();
    const double cpuStart = threadCpuSeconds();
    const auto start = Clock::now();
    const auto out = year.session.stopAndRecord(year.options, year.moment);
    took.emplace_back(seconds(Clock::now() - start), threadCpuSeconds() - cpuStart);
    benchmark::DoNotOptimize(out.recordRows.data());
  }
  year.writer.flush();
  std::sort(took.begin(), took.end());
  double cpu = 0;
  for (const auto& t : took) cpu += t.second;
  state.counters["median_ms"] = took[took.size() / 2].first * 1000;
  state.counters["max_ms"] = took.back().first * 1000;
  state.counters["max_cpu_ms"] = took.back().second * 1000;
  state.counters["cpu_ms"] = cpu / static_cast<double>(took.size()) * 1000;
}
BENCHMARK(BM_FinishedDrawWindowThread)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// From the end of the draw until the four record files and the counts hold it.
void BM_FinishedDrawUntilOnDisk(benchmark::State& state) {
  YearOfDraws year(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    year.session.tick(year.options);
    year.session.stopAndRecord(year.options, year.moment);
    year.writer.flush();
  }
}
BENCHMARK(BM_FinishedDrawUntilOnDisk)->Arg(10000)->Iterations(50)->Unit(benchmark::kMillisecond);

// For scale: what the window thread did before, the four files and the counts each
// replaced atomically before the draw could end.
void BM_FinishedDrawFormerFullRewrite(benchmark::State& state) {
  const auto folder = makeYearOfDraws(static_cast<int>(state.range(0)));
  rollcall::DrawRecord record = rollcall::DrawRecord::load(folder).record;
  common::IniFile counts(folder / "dianmingtongji.ini");
  int i = 0;
  for (auto _ : state) {
    const std::string name = "学生" + std::to_string(i++ % 50);
    record.appendDraw(name, "数学", "2027/6/30");
    (void)record.save(folder);
    (void)counts.writeInteger("dianming", name, counts.readInteger("dianming", name, 0) + 1);
  }
}
BENCHMARK(BM_FinishedDrawFormerFullRewrite)
    ->Arg(10000)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
