/*
 * Keeps, for each class, the names drawn in its current round and draws from those still left. The
 * constructor loads the rounds from the file; afterwards rounds_ in memory is what counts. A draw
 * passes the result of remaining to drawFromRound, and recordDrawn then adds the drawn names and
 * hands the file's new content to the writer through store. Classes and names are matched with
 * sameName throughout.
 */
#include "rollcall/fair_round.h"

#include <algorithm>
#include <set>

#include "common/atomic_file.h"
#include "common/ini_file.h"
#include "common/text_codec.h"
#include "rollcall/names.h"
#include "rollcall/pool.h"

namespace rollcall {
namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return sameName(n, name); });
}

}  // namespace

std::string roundProgressText(const RoundProgress& progress) {
  return "本轮已点 " + std::to_string(progress.drawn) + " / " + std::to_string(progress.total);
}

FairRounds::FairRounds(std::filesystem::path file, BackgroundWriter& writer)
    : file_(std::move(file)), writer_(writer) {
  const common::IniFile ini(file_);
  loadResult_ = ini.readResult();
  // Leaves rounds_ empty; the failed loadResult_ also makes store skip writing.
  if (!loadResult_) return;
  for (const std::string& section : ini.sections()) {
    if (find(section)) continue;  // the first section of a class counts
    Round round{section, {}};
    // Keys are the order of the draws; a hand-edited file may hold them in any order.
    std::vector<std::pair<int, std::string>> numbered;
    for (const auto& [key, value] : ini.values(section)) {
      const auto n = common::parseIniInteger(key);
      // round.names serves here only to spot duplicates. The first entry in file order wins,
      // whatever its number: 5=A followed by 2=A keeps A at 5.
      if (!n || value.empty() || contains(round.names, value)) continue;
      numbered.emplace_back(*n, value);
      round.names.push_back(value);
    }
    // Sorts by number, so 3=A, 1=B loads as B, A; equal numbers keep their file order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    round.names.clear();
    for (auto& [n, name] : numbered) round.names.push_back(std::move(name));
    rounds_.push_back(std::move(round));
  }
}

// The pointer leads into rounds_, so it holds only until a round is added.
FairRounds::Round* FairRounds::find(std::string_view className) {
  for (Round& r : rounds_) {
    if (sameName(r.className, className)) return &r;
  }
  return nullptr;
}

const FairRounds::Round* FairRounds::find(std::string_view className) const {
  return const_cast<FairRounds*>(this)->find(className);
}

std::vector<std::string> FairRounds::drawnNames(std::string_view className) const {
  const Round* r = find(className);
  return r ? r->names : std::vector<std::string>{};
}

RoundProgress FairRounds::progress(std::string_view className,
                                   const std::vector<std::string>& pool) const {
  RoundProgress p;
  const Round* r = find(className);
  std::set<std::string> seen;  // a name listed twice in the roster counts once
  for (const std::string& name : pool) {
    // Only names of the given pool count, so the result shifts with the pool. For pool A, B, B and
    // drawn names A, X it is 1 of 2.
    if (!seen.insert(nameKey(name)).second) continue;
    ++p.total;
    if (r && contains(r->names, name)) ++p.drawn;
  }
  return p;
}

std::vector<std::string> FairRounds::remaining(std::string_view className,
                                               const std::vector<std::string>& pool) const {
  const Round* r = find(className);
  if (!r) return pool;
  std::vector<std::string> out;
  for (const std::string& name : pool) {
    if (!contains(r->names, name)) out.push_back(name);
  }
  // The finished round is not cleared here; recordDrawn does that when the next name arrives.
  return out.empty() ? pool : out;
}

common::IoResult FairRounds::recordDrawn(std::string_view className,
                                         const std::vector<std::string>& pool,
                                         const std::vector<std::string>& names) {
  if (names.empty()) return {};
  Round* r = find(className);
  if (!r) {
    rounds_.push_back({std::string(className), {}});
    r = &rounds_.back();
  }
  for (const std::string& name : names) {
    // Tested before each name is added, so a full round stays visible until another name comes.
    // With pool A, B, C and A, B already drawn, recording C, A first completes the round with C,
    // then clears it and leaves only A. An empty pool is never complete, so nothing is cleared for
    // it.
    if (progress(className, pool).complete()) r->names.clear();
    if (!contains(r->names, name)) r->names.push_back(name);
  }
  return store();
}

common::IoResult FairRounds::newRound(std::string_view className) {
  Round* r = find(className);
  // With nothing to forget, no write is submitted.
  if (!r || r->names.empty()) return {};
  r->names.clear();
  return store();
}

common::IoResult FairRounds::store() {
  if (!loadResult_) return {};  // never over a file that could not be read
  std::string text;
  for (const Round& r : rounds_) {
    // A class with no drawn names gets no section, so newRound removes it from the file.
    if (r.names.empty()) continue;
    text += "[" + r.className + "]\r\n";
    for (std::size_t i = 0; i < r.names.size(); ++i) {
      text += std::to_string(i + 1) + "=" + r.names[i] + "\r\n";
    }
  }
  // The job holds its own copies of the path and the encoded bytes, so later changes to rounds_
  // cannot alter a write that is still waiting.
  const std::filesystem::path file = file_;
  std::string bytes = common::toLegacy(text);
  writer_.submit(file, [file, bytes = std::move(bytes)] {
    return common::writeFileAtomic(file, bytes);
  });
  return {};
}

Draw drawFromRound(const DrawRequest& request, const std::vector<std::string>& remaining,
                   common::RandomSource& random) {
  if (request.mode != DrawMode::Name || request.pool.empty() || remaining.empty()) {
    return drawOnce(request, random);
  }
  // Clamped before the comparison and the subtraction below, so both work with a count from 1 to
  // kMaxCount.
  const int count = std::clamp(request.count, 1, kMaxCount);
  DrawRequest first = request;
  first.pool = remaining;
  if (static_cast<std::size_t>(count) <= remaining.size()) return drawOnce(first, random);

  Draw draw = drawOnce(first, random);  // every remaining student, in random order
  std::vector<std::string> others;
  for (const std::string& name : request.pool) {
    if (!contains(remaining, name)) others.push_back(name);
  }
  // Happens when remaining is the whole pool, as in a new or just finished round.
  if (others.empty()) return draw;
  DrawRequest rest = request;
  rest.pool = others;
  // For a pool of five with two remaining and a count of 4, the first draw gives 2 names and this
  // asks the other three for 4 - 2 = 2.
  rest.count = count - static_cast<int>(draw.entries.size());
  Draw more = drawOnce(rest, random);
  draw.entries.insert(draw.entries.end(), std::make_move_iterator(more.entries.begin()),
                      std::make_move_iterator(more.entries.end()));
  return draw;
}

}  // namespace rollcall
