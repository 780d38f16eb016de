// The dialogs seam of the command line: every box text goes to standard
// error and is kept for the JSON "messages". Nothing is ever asked.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/Text.h"
#include "savefile/Dialogs.h"

namespace karvel::cli {

class CliDialogs final : public Dialogs {
 public:
  explicit CliDialogs(std::ostream& err) : err_(err) {}

  // Texts of every box so far, in order, exactly as the core made them.
  std::vector<std::string> texts;
  // While false, boxes are only kept, not printed (the caller words them itself).
  bool echo = true;

  void Warning(const std::string& text) override { Show(text); }
  void Error(const std::string& text, ErrorButton) override { Show(text); }
  // The command line asks nothing: a question is reported and cancelled.
  Answer Ask(const std::string& text, const std::vector<Answer>&, Answer) override {
    Show(text);
    return Answer::Cancel;
  }
  void Information(const std::string& text) override { Show(text); }

 private:
  void Show(const std::string& text) {
    texts.push_back(text);
    if (echo) err_ << TerminalLines(text) << '\n';
  }
  std::ostream& err_;
};

}  // namespace karvel::cli
