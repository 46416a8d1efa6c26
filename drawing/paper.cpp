/*
 * Matches lower-case paper names to a Paper value and gives each paper's landscape size; an
 * unmatched name leaves paper unchanged.
 */
#include "drawing/paper.h"

PageSize landscapeSize(Paper paper) {
  if (paper == Paper::kLetter) return {792, 612};
  return {842, 595};
}

bool paperFromName(const std::string& name, Paper& paper) {
  if (name == "a4") {
    paper = Paper::kA4;
    return true;
  }
  if (name == "letter") {
    paper = Paper::kLetter;
    return true;
  }
  return false;
}
