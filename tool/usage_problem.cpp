#include "tool/usage_problem.h"

#include <regex>
#include <vector>

namespace {

// The commands a level offers, in the order they were made.
std::vector<const CLI::App*> offered(const CLI::App& level) { return level.get_subcommands({}); }

// "a, b, c or d": the commands one level offers.
std::string choices(const CLI::App& level) {
  const std::vector<const CLI::App*> commands = offered(level);
  std::string text;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) text += i + 1 == commands.size() ? " or " : ", ";
    text += commands[i]->get_name();
  }
  return text;
}

// The command of this level the line chose, or null.
const CLI::App* chosen(const CLI::App& level) {
  const std::vector<CLI::App*> parsed = level.get_subcommands();
  return parsed.empty() ? nullptr : parsed.front();
}

// What one level's commands are called: the kinds of export, the
// commands of the ledger.
std::string kindWord(const CLI::App& level) {
  return level.get_name() == "export" ? "kind" : "command";
}

bool isOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// What the first word a level did not take is: the kinds of export are
// the commands of export.
std::string strayWord(const CLI::App& level, const std::string& word) {
  if (isOption(word)) {
    const std::string name = word.substr(0, word.find('='));
    return "unknown option \"" + name + "\"";
  }
  if (!offered(level).empty() && chosen(level) == nullptr) {
    const std::string what =
        level.get_parent() == nullptr ? "command" : level.get_name() + " " + kindWord(level);
    return "unknown " + what + " \"" + word + "\" (" + choices(level) + ")";
  }
  return "unexpected argument \"" + word + "\"";
}

// CLI11's message on one line, in the words of the others where it is one
// of the messages about an option.
std::string plainMessage(std::string message) {
  for (char& c : message)
    if (c == '\n' || c == '\r') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  std::smatch parts;
  if (std::regex_match(message, parts, std::regex("(-[^ :]+): [0-9]+ required ([^ ]+) missing")))
    return "option " + parts[1].str() + " needs a value (" + parts[2].str() + ")";
  if (std::regex_match(message, parts, std::regex("(-[^ :]+): At Most 1 required but .*")))
    return "option " + parts[1].str() + " is given more than once";
  if (std::regex_match(message, parts, std::regex("(-[^ ]+) is required")))
    return "option " + parts[1].str() + " is required";
  return message;
}

}  // namespace

std::string usageProblem(const CLI::App& app, const CLI::ParseError& error) {
  for (const CLI::App* level = &app; level != nullptr; level = chosen(*level)) {
    const std::vector<std::string> stray = level->remaining();
    if (!stray.empty()) return strayWord(*level, stray.front());
  }
  // A requirement fails only once the whole line is read; an option that
  // lacks its value stops the reading where it stands.
  if (dynamic_cast<const CLI::RequiredError*>(&error) == nullptr) return plainMessage(error.what());
  for (const CLI::App* level = &app; level != nullptr; level = chosen(*level)) {
    if (offered(*level).empty() || chosen(*level) != nullptr) continue;
    if (level->get_parent() == nullptr) return "a command is required (" + choices(*level) + ")";
    return level->get_name() + " needs a " + kindWord(*level) + " (" + choices(*level) + ")";
  }
  return plainMessage(error.what());
}
