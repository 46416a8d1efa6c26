// Keys of the hours list at the end of the list as a user's terminal sees
// them: the main program runs on a pseudo-terminal, a key is typed, and the
// time runs until the bytes of its screen update have arrived; the CPU time
// is the program's own, from the key to its next wait. The limit is
// key_replay on a pseudo-terminal of its own, which reads each key and
// writes the very bytes the main program sent for it (bench/key_replay.cpp).
// Keys go in pairs that come back to where they began (Down and Up, Page
// Down and Page Up), so every round sends the same bytes: the bytes of
// both programs are checked in every round against those the main
// program sent once it had settled into the pair.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/pty_session.h"

namespace {

const std::string kDown = "\x1b[B";
const std::string kUp = "\x1b[A";
const std::string kPageDown = "\x1b[6~";
const std::string kPageUp = "\x1b[5~";

constexpr double kQuietSeconds = 0.25;
constexpr int kRounds = 301;

struct KeySample {
  double latency;
  double cpu;
};

// Types key and reads until the program's update has arrived; the CPU time
// is taken once the program has gone back to its wait (nothing more comes
// for a moment).
KeySample typeKey(PtySession& program, const std::string& key, const std::string& update) {
  const std::size_t start = program.output().size();
  const double cpuBefore = program.cpuSeconds();
  const double before = nowSeconds();
  program.type(key);
  if (!program.readUntilSize(start + update.size(), 10))
    benchFailed("a key's screen update did not arrive on the pseudo-terminal");
  const double latency = nowSeconds() - before;
  program.readUntilQuiet(0.002, 1);
  if (program.output().compare(start, std::string::npos, update) != 0)
    benchFailed("a key sent other bytes than in the first round");
  return {latency, program.cpuSeconds() - cpuBefore};
}

// What a key sends once the program has settled after it.
std::string firstUpdate(PtySession& program, const std::string& key) {
  const std::size_t start = program.output().size();
  program.type(key);
  program.readUntilQuiet(kQuietSeconds, 30);
  return program.output().substr(start);
}

struct Pair {
  std::string there, back;  // the two keys
  const char* operation;    // the row of the first
  const char* cpuOperation;
};

const Pair kPairs[] = {
    {kDown, kUp, "pty: Down in the hours list", "pty CPU: Down in hours list"},
    {kPageDown, kPageUp, "pty: Page Down in the hours list", "pty CPU: Page Down in hours list"},
};

void measurePair(PtySession& payrota, const BenchStore& store, const Pair& pair, int employees) {
  // The first pair may start from another cursor place than the rounds do.
  firstUpdate(payrota, pair.there);
  firstUpdate(payrota, pair.back);
  const std::string there = firstUpdate(payrota, pair.there);
  const std::string back = firstUpdate(payrota, pair.back);
  if (there.empty() || back.empty()) benchFailed("a key of the hours list changed nothing");
  const std::string updates = store.directory.file("updates");
  {
    std::ofstream out(updates, std::ios::binary | std::ios::trunc);
    out << there.size() << '\n' << there << back.size() << '\n' << back;
    if (!out) benchFailed("cannot write the updates for key_replay");
  }
  PtySession replay(store.directory.path(), {programPath("key_replay"), updates});
  if (!replay.waitUntilUnechoed(10)) benchFailed("key_replay did not take the terminal's keys");
  std::vector<double> latency[2], cpu[2];
  // Only the first key of the pair makes the row; the second brings the
  // program back.
  const auto sample = [&](PtySession& program, int who) {
    const KeySample s = typeKey(program, pair.there, there);
    latency[who].push_back(s.latency);
    cpu[who].push_back(s.cpu);
    typeKey(program, pair.back, back);
  };
  for (int round = 0; round < kRounds; ++round) {
    if (round % 2 == 0) {
      sample(payrota, 0);
      sample(replay, 1);
    } else {
      sample(replay, 1);
      sample(payrota, 0);
    }
  }
  addBenchRow({pair.operation, employees, Unit::kSeconds, median(latency[0]), median(latency[1]), 2,
               kRounds,
               "key_replay on a pseudo-terminal of its own, which reads the key and writes the "
               "bytes the program sent for it, until they have arrived"});
  addBenchRow({pair.cpuOperation, employees, Unit::kSeconds, median(cpu[0]), median(cpu[1]), 2,
               kRounds,
               "the CPU time key_replay takes from the key to its next wait, reading the key and "
               "writing the bytes the program sent for it"});
}

}  // namespace

void benchPtyKeys(const BenchStore& store) {
  PtySession payrota(store.directory.path(), {programPath("payrota")});
  if (!payrota.readUntil("Enter Password.", 10)) benchFailed("payrota showed no password prompt");
  payrota.type(std::string(kBenchPassword) + "\r");
  if (!payrota.readUntil("press any key to continue...", 30))
    benchFailed("payrota showed no start screen");
  payrota.type(" ");
  payrota.type("2");
  payrota.type("1");
  if (!payrota.readUntil("Reg hrs", 30)) benchFailed("payrota showed no hours list");
  payrota.readUntilQuiet(kQuietSeconds, 30);
  // To the last page, in batches the terminal's input queue holds.
  const int pages = (store.employees + 9) / 10;
  for (int done = 1; done < pages;) {
    const int batch = std::min(100, pages - done);
    std::string keys;
    for (int i = 0; i < batch; ++i) keys += kPageDown;
    payrota.type(keys);
    payrota.readUntilQuiet(0.05, 60);
    done += batch;
  }
  payrota.readUntilQuiet(kQuietSeconds, 30);
  if (!firstUpdate(payrota, kPageDown).empty())
    benchFailed("Page Down on the last page of the hours list changed the screen");
  // Down and Up on the last full page, Page Down and Page Up between it and
  // the last page.
  firstUpdate(payrota, kPageUp);
  for (const Pair& pair : kPairs) measurePair(payrota, store, pair, store.employees);
}
