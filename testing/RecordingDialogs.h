// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every box in order and answers each question from a list of
// answers set by the test.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "savefile/Dialogs.h"

namespace karvel {

class RecordingDialogs final : public Dialogs {
 public:
  enum class Kind { Warning, Error, Question, Information };
  struct Box {
    Kind kind;
    std::string text;
    ErrorButton button = ErrorButton::Ok;
    std::vector<Answer> buttons = {};
    Answer defaultButton = Answer::Cancel;
  };

  std::vector<Box> boxes;
  // The answers to the next questions, in order. When none is left, a
  // question is answered `answer` if the box has that button, else Cancel.
  std::deque<Answer> answers;
  Answer answer = Answer::No;

  void Warning(const std::string& text) override { boxes.push_back({Kind::Warning, text}); }
  void Error(const std::string& text, ErrorButton button) override {
    boxes.push_back({Kind::Error, text, button});
  }
  Answer Ask(const std::string& text, const std::vector<Answer>& buttons,
             Answer defaultButton) override {
    boxes.push_back({Kind::Question, text, ErrorButton::Ok, buttons, defaultButton});
    Answer a = answer;
    if (!answers.empty()) {
      a = answers.front();
      answers.pop_front();
    }
    return std::find(buttons.begin(), buttons.end(), a) != buttons.end() ? a : Answer::Cancel;
  }
  void Information(const std::string& text) override { boxes.push_back({Kind::Information, text}); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& b : boxes) t.push_back(b.text);
    return t;
  }
  void Clear() { boxes.clear(); }
};

}  // namespace karvel
