// A program of this build run on a pseudo-terminal of 25 rows and 80
// columns, as a user's terminal runs it: the benchmark types keys into the
// terminal and reads everything the program sends to it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class PtySession {
 public:
  // Starts argv[0] in directory with TERM=term in a UTF-8 locale.
  PtySession(const std::string& directory, const std::vector<std::string>& argv,
             const std::string& term = "xterm");
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void type(const std::string& bytes);
  // Reads until the output so far holds text; false after timeoutSeconds.
  bool readUntil(const std::string& text, double timeoutSeconds);
  // Waits until the program has turned the terminal's echo off (as a
  // full-screen program does before it reads keys); false after
  // timeoutSeconds.
  bool waitUntilUnechoed(double timeoutSeconds);
  // Reads until the output so far holds count bytes; false after
  // timeoutSeconds or at the end of the output.
  bool readUntilSize(std::size_t count, double timeoutSeconds);
  // Reads until nothing came for quietSeconds (after at most
  // timeoutSeconds in all); gives what was read.
  std::string readUntilQuiet(double quietSeconds, double timeoutSeconds);
  // Reads to the end of the output and waits for the program to end; its
  // exit status, or -1 if it did not end by itself within timeoutSeconds
  // (it is then killed).
  int waitForEnd(double timeoutSeconds);
  // Everything read since the start.
  const std::string& output() const { return output_; }
  // The program's process, while it runs.
  pid_t pid() const { return child_; }
  // The CPU time the program's process has used so far, in seconds.
  double cpuSeconds() const;

 private:
  // Reads what is there within timeoutSeconds; false at the end of output.
  bool readSome(double timeoutSeconds, std::string* into);

  pid_t child_ = -1;
  int master_ = -1;
  std::string output_;
};
