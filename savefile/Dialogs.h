// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs seam: the kinds of message box. The core reports its own
// failures through it; the window shows real boxes, the command line prints
// to standard error, tests record.
#pragma once

#include <string>
#include <vector>

namespace karvel {

enum class ErrorButton { Ok, Abort, Cancel };

// The buttons of a question box.
enum class Answer {
  Yes,
  No,
  Cancel,
  Overwrite,
  Reload,
  SaveWithoutBackup,
  SaveAs,      // write the character to another file
  Discard,     // drop the edits
  FinishSave,  // an interrupted save: write the rest of it
  PutBack,     // an interrupted save: put back what it had written
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void Warning(const std::string& text) = 0;                    // one OK button
  virtual void Error(const std::string& text, ErrorButton button) = 0;  // one button
  // A question with the given buttons, Cancel among them: Escape and the
  // box's close button answer Cancel.
  virtual Answer Ask(const std::string& text, const std::vector<Answer>& buttons,
                     Answer defaultButton) = 0;
  virtual void Information(const std::string& text) = 0;  // one OK button
};

}  // namespace karvel
