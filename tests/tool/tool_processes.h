// The built payrota-tool run as separate processes, several at once: each
// command's exit status and its two streams (kept in files of a scratch
// directory while it runs).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

extern char** environ;

struct ProcessRun {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string out, err;
};

// Starts payrota-tool with the arguments, its output to the two files.
inline pid_t startTool(const std::vector<std::string>& arguments, const std::string& out,
                       const std::string& err) {
  std::vector<std::string> words{PAYROTA_TOOL_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = -1;
  if (posix_spawn(&child, words[0].c_str(), &actions, nullptr, argv.data(), environ) != 0)
    child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

inline int exitStatus(int waited) { return WIFEXITED(waited) ? WEXITSTATUS(waited) : -1; }

// Runs every command, at most atOnce at a time; the results in the
// commands' order.
inline std::vector<ProcessRun> runTools(const std::vector<std::vector<std::string>>& commands,
                                        std::size_t atOnce) {
  ScratchDirectory streams;
  std::vector<ProcessRun> runs(commands.size());
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  while (next < commands.size() || !running.empty()) {
    while (next < commands.size() && running.size() < atOnce) {
      const std::string name = std::to_string(next);
      const pid_t child =
          startTool(commands[next], streams.file(name + ".out"), streams.file(name + ".err"));
      if (child > 0) running[child] = next;
      ++next;
    }
    if (running.empty()) continue;
    int waited = 0;
    const pid_t done = ::waitpid(-1, &waited, 0);
    const auto found = running.find(done);
    if (found == running.end()) continue;
    const std::string name = std::to_string(found->second);
    runs[found->second] = ProcessRun{exitStatus(waited), readFileBytes(streams.file(name + ".out")),
                                     readFileBytes(streams.file(name + ".err"))};
    running.erase(found);
  }
  return runs;
}
