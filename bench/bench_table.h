// The table that `make bench` prints: one row per operation and store
// size with the medians of the project and of its limit, their ratio and
// the ratio the project must not exceed.
#pragma once

#include <string>
#include <vector>

enum class Unit { kSeconds, kBytes };

struct BenchRow {
  std::string operation;
  int employees;
  Unit unit;
  double project;
  double limit;
  double goal;  // the largest acceptable project / limit
};

// The rows so far, in the order they were measured.
extern std::vector<BenchRow> benchRows;

// Adds a row and prints it at once on standard error, so a long run shows
// its progress.
void addBenchRow(const BenchRow& row);

// A line printed below the table: what a measurement found out beside its
// row (where the time of an operation goes, say).
void addBenchNote(const std::string& note);

// Prints the whole table on standard output, how many goals were met, and
// the notes.
void printBenchTable();
