// The dialogs seam: the four kinds of message box. The core reports its own
// failures through it; the window shows real boxes, the command line prints
// to standard error, tests record.
#pragma once

#include <string>
#include <vector>

namespace karvel {

enum class ErrorButton { Ok, Abort, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void Warning(const std::string& text) = 0;                      // one OK button
  virtual void Error(const std::string& text, ErrorButton button) = 0;   // one button
  virtual bool Confirm(const std::string& text) = 0;                      // Yes (true) / No
  virtual void Information(const std::string& text) = 0;                  // one OK button
};

// Keeps every box in order and answers the save question with a set answer.
class RecordingDialogs final : public Dialogs {
 public:
  enum class Kind { Warning, Error, Confirm, Information };
  struct Box {
    Kind kind;
    std::string text;
    ErrorButton button = ErrorButton::Ok;
  };

  std::vector<Box> boxes;
  bool confirmAnswer = false;

  void Warning(const std::string& text) override { boxes.push_back({Kind::Warning, text}); }
  void Error(const std::string& text, ErrorButton button) override {
    boxes.push_back({Kind::Error, text, button});
  }
  bool Confirm(const std::string& text) override {
    boxes.push_back({Kind::Confirm, text});
    return confirmAnswer;
  }
  void Information(const std::string& text) override {
    boxes.push_back({Kind::Information, text});
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& b : boxes) t.push_back(b.text);
    return t;
  }
  void Clear() { boxes.clear(); }
};

}  // namespace karvel
