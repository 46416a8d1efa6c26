/*
 * Runs the poppler tools as child processes and collects their standard output through a pipe. The
 * PDF functions build an argument list, hand it to the runner and use the text that comes back,
 * pdfFacts by picking out "key: value" lines.
 */
#include "tests/support/pdf_reading.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

std::string programOutput(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& each : arguments) argv.push_back(const_cast<char*>(each.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit skips the parent's exit handlers and buffers copied by
    // fork, and 127 makes the parent throw.
    _exit(127);
  }
  // While the parent held a write end, the loop below would never see end of file.
  close(pipeEnds[1]);
  std::string output;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
  // exit.
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(arguments[0] + " failed (status " + std::to_string(status) + ")");
  return output;
}

PdfFacts pdfFacts(const std::string& path) {
  std::istringstream lines(programOutput({"pdfinfo", path}));
  PdfFacts facts;
  std::string line;
  while (std::getline(lines, line)) {
    // Splitting at the first colon keeps a title such as "Pay: May" whole.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    // A blank value gives npos here, which erases all of it.
    value.erase(0, value.find_first_not_of(' '));
    if (key == "Pages") facts.pages = std::atoi(value.c_str());
    if (key == "Title") facts.title = value;
    if (key == "Tagged") facts.tagged = value.rfind("yes", 0) == 0;
    if (key == "Page size") {
      // "612 x 792 pts" gives width 612, the "x" in by, and height 792.
      std::istringstream size(value);
      std::string by;
      size >> facts.width >> by >> facts.height;
    }
  }
  return facts;
}

std::string pdfText(const std::string& path, int first, int last) {
  std::vector<std::string> arguments = {"pdftotext", "-layout", "-enc", "UTF-8"};
  if (first > 0) arguments.insert(arguments.end(), {"-f", std::to_string(first)});
  if (last > 0) arguments.insert(arguments.end(), {"-l", std::to_string(last)});
  // The final "-" sends the text to standard output instead of a file.
  arguments.insert(arguments.end(), {path, "-"});
  return programOutput(arguments);
}
