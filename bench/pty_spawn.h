// A program started on a new pseudo-terminal of 25 rows and 80 columns
// with TERM=xterm in a UTF-8 locale, as bench/pty_session.h starts it, but
// by posix_spawn: the child shares the benchmark's memory until it execs
// instead of copying its page tables, so the time to start a program does
// not grow with the size of the benchmark process. The timed start-up row
// uses it; the program is killed when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class SpawnedOnPty {
 public:
  // Starts argv[0] (looked up in PATH when it has no slash) in directory;
  // stops the run when it cannot.
  SpawnedOnPty(const std::string& directory, const std::vector<std::string>& argv);
  ~SpawnedOnPty();
  SpawnedOnPty(const SpawnedOnPty&) = delete;
  SpawnedOnPty& operator=(const SpawnedOnPty&) = delete;

  // Reads until the output holds text; false at the end of the output or
  // after timeoutSeconds.
  bool readUntil(const std::string& text, double timeoutSeconds);
  // Reads to the end of the output and waits for the program to end; its
  // exit status, or -1 if the output did not end within timeoutSeconds.
  int waitForEnd(double timeoutSeconds);

 private:
  // Reads what comes within timeoutSeconds; false at the end of the output
  // or when nothing came.
  bool readSome(double timeoutSeconds);

  pid_t child_ = -1;
  int master_ = -1;
  std::string output_;
};
