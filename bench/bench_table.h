// The table that `make bench` prints: one row per operation and store
// size with the medians of the project and of its limit, their ratio, the
// ratio the project must not exceed and how many samples the medians were
// taken over; below it one line per missed goal, how many goals were met,
// a legend of what each limit does, and the notes.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_row.h"

// The rows so far, in the order they were measured.
extern std::vector<BenchRow> benchRows;

// Adds a row and prints it at once on standard error, so a long run shows
// its progress. A row whose medians were taken over fewer than kLeastRuns
// samples (bench/measure.h), that does not say what its limit does or whose
// operation is wider than the table's column stops the run.
void addBenchRow(const BenchRow& row);

// A line printed below the table: what a measurement found out beside its
// row (where the time of an operation goes, say).
void addBenchNote(const std::string& note);

// Prints the whole table on standard output, the goal summary, the legend
// and the notes.
void printBenchTable();
