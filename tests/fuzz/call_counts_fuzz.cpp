// dianmingtongji.ini as teachers' machines hold it: counting up never crashes, the ranking
// lists every student once, and what the writer put on the disk reads back as the counts the
// program held.
#include <algorithm>

#include "common/data_files.h"
#include "fuzz_support.h"
#include "rollcall/background_writer.h"
#include "rollcall/call_counts.h"

namespace {

std::vector<std::pair<std::string, int>> entries(const std::vector<rollcall::RankRow>& rows) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& r : rows) out.emplace_back(r.name, r.count);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  const auto path =
      scratch.write(common::files::kCallCounts, {reinterpret_cast<const char*>(data), size});
  rollcall::BackgroundWriter writer;
  std::vector<rollcall::RankRow> held;
  {
    rollcall::CallCounts counts(path, writer);
    const std::vector<rollcall::RankRow> ranking = counts.ranking();
    for (std::size_t i = 0; i < ranking.size(); ++i) {
      FUZZ_CHECK(ranking[i].rank == int(i) + 1);
      if (i > 0) FUZZ_CHECK(ranking[i - 1].count >= ranking[i].count);
    }
    // Each listed student once more, and a new one.
    for (std::size_t i = 0; i < ranking.size() && i < 4; ++i) {
      const auto inc = counts.increment(ranking[i].name);
      if (inc.result.ok) FUZZ_CHECK(inc.previous == ranking[i].count);
    }
    const auto fresh = counts.increment("新同学");
    FUZZ_CHECK(fresh.result.ok);
    held = counts.ranking();
    writer.flush();
    FUZZ_CHECK(writer.takeFailures().empty());
  }
  {
    rollcall::CallCounts reread(path, writer);
    FUZZ_CHECK(entries(reread.ranking()) == entries(held));
    FUZZ_CHECK(reread.clear().ok);
    FUZZ_CHECK(reread.ranking().empty());
    writer.flush();
  }
  rollcall::CallCounts cleared(path, writer);
  FUZZ_CHECK(cleared.ranking().empty());
  return 0;
}
