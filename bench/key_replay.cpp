// The least a full-screen program can do for a key on a terminal: read the
// key and write the bytes of its screen update. The benchmark gives it the
// updates the main program sent for a cycle of keys, and times it on a
// pseudo-terminal as it times the main program.
//
//   key_replay FILE
//
// FILE holds the updates in turn, each as its length in decimal, a line
// feed and its bytes. For every read of standard input (one key) the next
// update is written to standard output in one write, round after round.
// Ends at the end of its input.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool readUpdates(const char* path, std::vector<std::string>& updates) {
  std::ifstream in(path, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t end = all.find('\n', at);
    if (end == std::string::npos) return false;
    const std::size_t length = std::stoul(all.substr(at, end - at));
    if (end + 1 + length > all.size()) return false;
    updates.push_back(all.substr(end + 1, length));
    at = end + 1 + length;
  }
  return !updates.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> updates;
  if (argc != 2 || !readUpdates(argv[1], updates)) {
    std::fprintf(stderr, "usage: key_replay FILE (updates as length, line feed, bytes)\n");
    return 2;
  }
  // The main program's key mode: unechoed single bytes, output as it is.
  struct termios modes {};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  char key[64];
  for (std::size_t next = 0; read(STDIN_FILENO, key, sizeof key) > 0; ++next) {
    const std::string& update = updates[next % updates.size()];
    std::size_t done = 0;
    while (done < update.size()) {
      const ssize_t put = write(STDOUT_FILENO, update.data() + done, update.size() - done);
      if (put <= 0) return 1;
      done += static_cast<std::size_t>(put);
    }
  }
  return 0;
}
