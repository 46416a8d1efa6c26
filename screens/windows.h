// The program's windows on the console screen (console/screen.h): where its
// menus, record lists and editors draw, inside the frame of the start
// screen.
#pragma once

#include "console/screen.h"

// Inside the start screen's frame: menus, headings, messages.
constexpr TextWindow kContentWindow{3, 2, 23, 79};
// The ten rows of a record list and the delete question.
constexpr TextWindow kListWindow{5, 2, 23, 79};
// The record editors, below the list.
constexpr TextWindow kEditorPane{16, 2, 23, 79};
