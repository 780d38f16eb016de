// The seams of the command line. Every box text goes to standard error, as
// one message starting with the program's name, and is kept for the JSON
// "messages"; nothing is ever asked. The files keep the system's reason for
// the last call that failed, so that an error box can name it.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Text.h"
#include "savefile/Dialogs.h"
#include "savefile/FileAccess.h"

namespace karvel::cli {

inline constexpr const char* kProgram = "karvel16-cli";

inline std::ostream& Complain(std::ostream& err) {
  return err << kProgram << ": ";
}

// The system's text for an error number; empty for 0.
inline std::string Reason(int error) {
  return error == 0 ? std::string() : std::string(std::strerror(error));
}

class ReasonedFiles final : public FileAccess {
 public:
  explicit ReasonedFiles(FileAccess& files) : files_(files) {}

  // errno of the last call that failed and set one; 0 once taken.
  int error = 0;
  int TakeError() {
    const int e = error;
    error = 0;
    return e;
  }

  int32_t Open(const std::string& path, OpenMode mode) override {
    errno = 0;
    const int32_t h = files_.Open(path, mode);
    if (h >= 0) return h;
    Keep();
    // A directory opens for reading, and is then refused as no regular file.
    struct stat st;
    if (error == 0 && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) error = EISDIR;
    return h;
  }
  int64_t Seek(int32_t handle, int64_t offset) override {
    errno = 0;
    const int64_t r = files_.Seek(handle, offset);
    if (r != offset) Keep();
    return r;
  }
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override {
    errno = 0;
    return Note(files_.Read(handle, buffer, n), 0);
  }
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    errno = 0;
    return Note(files_.Write(handle, buffer, n), n);
  }
  bool Flush(int32_t handle) override {
    errno = 0;
    const bool ok = files_.Flush(handle);
    if (!ok) Keep();
    return ok;
  }
  void Close(int32_t handle) override { files_.Close(handle); }

 private:
  // A result below `least` is a failure.
  int32_t Note(int32_t result, int32_t least) {
    if (result < least || result < 0) Keep();
    return result;
  }
  void Keep() {
    if (errno != 0) error = errno;
  }
  FileAccess& files_;
};

class CliDialogs final : public Dialogs {
 public:
  // `path` is the file the boxes speak of: shown with its control characters
  // as \xHH. `files`, when given, adds the system's reason to error boxes.
  CliDialogs(std::ostream& err, std::string path, ReasonedFiles* files = nullptr)
      : err_(err), path_(std::move(path)), files_(files) {}

  // Texts of every box so far, in order, exactly as the core made them.
  std::vector<std::string> texts;
  // While false, boxes are only kept, not printed (the caller words them itself).
  bool echo = true;
  // Whether each warning names the file first (when a command reads two; the
  // error texts name it already).
  bool namesFile = false;

  void Warning(const std::string& text) override { Show(text, 0, namesFile); }
  void Error(const std::string& text, ErrorButton) override {
    // A box that is only kept leaves the reason to the caller that words it.
    Show(text, files_ && echo ? files_->TakeError() : 0, false);
  }
  bool Confirm(const std::string& text) override {
    Show(text, 0, false);
    return false;
  }
  void Information(const std::string& text) override { Show(text, 0, false); }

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
  void Show(const std::string& text, int error, bool named) {
    texts.push_back(text);
    if (!echo) return;
    Complain(err_) << (named ? PrintableText(path_) + ": " : std::string()) << ForTerminal(text);
    if (error != 0) err_ << ": " << Reason(error);
    err_ << '\n';
  }
  std::ostream& err_;
  std::string path_;
  ReasonedFiles* files_;
};

}  // namespace karvel::cli
