// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs seam of the command line. Every box text goes to standard
// error, as one message starting with the program's name, and is kept for
// the JSON "messages"; nothing is ever asked.
#pragma once

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Text.h"
#include "savefile/Dialogs.h"

namespace karvel::cli {

inline constexpr const char* kProgram = "karvel16-cli";

inline std::ostream& Complain(std::ostream& err) {
  return err << kProgram << ": ";
}

// The system's text for an error number; empty for 0.
inline std::string Reason(int error) {
  return error == 0 ? std::string() : std::string(std::strerror(error));
}

class CliDialogs final : public Dialogs {
 public:
  // `path` is the file the boxes speak of: shown with its control characters
  // as \xHH.
  CliDialogs(std::ostream& err, std::string path) : err_(err), path_(std::move(path)) {}

  // Texts of every box so far, in order, exactly as the core made them.
  std::vector<std::string> texts;
  // While false, boxes are only kept, not printed (the caller words them itself).
  bool echo = true;
  // Whether each warning names the file first (the error texts name it
  // already), so that a script's log says which file it was.
  bool namesFile = true;

  void Warning(const std::string& text) override { Show(text, namesFile); }
  void Error(const std::string& text, ErrorButton) override { Show(text, false); }
  // The command line asks nothing: a question is reported and cancelled.
  Answer Ask(const std::string& text, const std::vector<Answer>&, Answer) override {
    Show(text, false);
    return Answer::Cancel;
  }
  void Information(const std::string& text) override { Show(text, false); }

  // A box text as one message for the terminal: LF line ends, the path and
  // any other control character as \xHH.
  std::string ForTerminal(const std::string& text) const {
    std::string out;
    for (size_t i = 0; i < text.size();) {
      if (!path_.empty() && text.compare(i, path_.size(), path_) == 0) {
        out += PrintableText(path_);
        i += path_.size();
      } else if (text.compare(i, 2, "\r\n") == 0) {
        out += '\n';
        i += 2;
      } else {
        out += PrintableText(text.substr(i, 1));
        ++i;
      }
    }
    return out;
  }

 private:
  void Show(const std::string& text, bool named) {
    texts.push_back(text);
    if (!echo) return;
    Complain(err_) << (named ? PrintableText(path_) + ": " : std::string()) << ForTerminal(text)
                   << '\n';
  }
  std::ostream& err_;
  std::string path_;
};

}  // namespace karvel::cli
