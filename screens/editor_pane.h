// The editor pane below the record lists (screen rows 16 to 23): how an
// editor opens it, the fixed labels it prints into it, and how every
// editor leaves it.
#pragma once

#include <cstddef>

// A fixed text at (row, column) of the active window.
struct PaneLabel {
  int row;
  int column;
  const char* text;
};

// Prints the labels in order, each at its place.
void printLabels(const PaneLabel* labels, std::size_t count);

template <std::size_t N>
void printLabels(const PaneLabel (&labels)[N]) {
  printLabels(labels, N);
}

// Makes the pane the active window, paints the editor's labels and shows
// the cursor.
void openPane(void (*paintLabels)());

// Hides the cursor, clears the active window (the pane) and makes the list
// window active again.
void leavePane();
