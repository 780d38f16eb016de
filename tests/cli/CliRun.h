// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the command line in-process on files held in memory, or the real
// binary on real files.
#pragma once

#include <stdlib.h>
#ifndef _WIN32
#include <sys/wait.h>
#else
#include <windows.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "fixtures/TemporaryFolder.h"
#include "savefile/FileAccess.h"

namespace karvel::cli::testing {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// A JSON document the command line printed, kept for the schema check at the
// end of the test process (JsonSchemaCheck.cpp).
struct PrintedDocument {
  std::string kind;  // show, diff, get, keys or errors
  std::string what;  // the command line, for the message
  std::string text;
};
inline std::vector<PrintedDocument>& PrintedDocuments() {
  static std::vector<PrintedDocument> documents;
  return documents;
}

// Keeps what a `show --json`, `diff --json` or `keys --json` that did its
// work printed.
inline void KeepDocument(const std::vector<std::string>& args, const Outcome& o) {
  if (args.size() < 2) return;
  const std::string& command = args[1];
  if (std::find(args.begin(), args.end(), "--json") == args.end()) return;
  std::string what;
  for (const auto& a : args) what += (what.empty() ? "" : " ") + a;
  // The errors that --json adds to standard error.
  if (const size_t json = o.err.find("\n{\n"); json != std::string::npos || o.err.starts_with("{"))
    PrintedDocuments().push_back(
        {"errors", what, o.err.substr(json == std::string::npos ? 0 : json + 1)});
  if (o.out.empty()) return;
  if (command != "show" && command != "diff" && command != "keys" && command != "get") return;
  if (o.status != 0 && !(command == "diff" && o.status == 1)) return;
  PrintedDocuments().push_back({command, what, o.out});
}

// `input` is what the command reads from standard input.
inline Outcome RunIn(FileAccess& files, std::vector<std::string> args,
                     const std::string& input = "") {
  args.insert(args.begin(), "karvel16-cli");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  Outcome o;
  o.status = Run(static_cast<int>(argv.size()), argv.data(), in, out, err, files);
  o.out = out.str();
  o.err = err.str();
  KeepDocument(args, o);
  return o;
}

// What a command said on standard error before the JSON document that
// --json adds to an error.
inline std::string Messages(const std::string& err) {
  if (err.starts_with("{")) return "";
  const size_t json = err.find("\n{\n");
  return json == std::string::npos ? err : err.substr(0, json + 1);
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir() { path_ = fixtures::MakeTemporaryFolder("karvel16-cli"); }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The Windows build, whose tests start the program without a POSIX shell:
// the few tests that need one (ulimit, /dev/full, a pipe between two
// programs) skip there, naming why.
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// Keeps the document a run of the binary printed into its file.
inline void KeepBinaryDocument(const std::string& args, const std::string& output,
                               const Outcome& o) {
  if (!output.empty()) return;
  std::istringstream words(args);
  std::vector<std::string> split{"karvel16-cli"};
  for (std::string w; words >> w;) split.push_back(w);
  KeepDocument(split, o);
}

inline std::string TextOf(const std::filesystem::path& p) {
  const auto b = ReadBytes(p);
  return std::string(b.begin(), b.end());
}

#ifndef _WIN32
// Runs the real binary through the shell; standard error is caught in a file.
// `before` is shell text run first in the same shell (e.g. a ulimit), `output`
// where standard output goes (a redirection; by default a file read back).
inline Outcome RunBinary(const TempDir& dir, const std::string& args,
                         const std::string& before = "", const std::string& output = "") {
  const auto outFile = dir / "stdout.txt";
  const auto errFile = dir / "stderr.txt";
  std::filesystem::remove(outFile);
  const std::string command = before + std::string("'") + KARVEL16_CLI_PATH + "' " + args + " " +
                              (output.empty() ? ">'" + outFile.string() + "'" : output) + " 2>'" +
                              errFile.string() + "'";
  const int raw = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = TextOf(outFile);
  o.err = TextOf(errFile);
  KeepBinaryDocument(args, output, o);
  return o;
}

#else

// Windows has no POSIX shell to start it through: the program is started
// directly, its words split as the shell splits them (single quotes keep a
// word together), standard output and error caught in files. `before` may
// only be "cat FILE | " (FILE becomes standard input) and `output` must be
// empty: the tests that need more of a shell skip on Windows.
inline std::vector<std::string> ShellWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : text) {
    if (quoted) {
      if (c == '\'') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '\'') {
      quoted = inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

inline std::wstring Wide(const std::string& utf8) {
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// A word of a Windows command line, as CommandLineToArgvW reads it back.
inline std::wstring CommandWord(const std::wstring& word) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, L'\\');
  return out + L"\"";
}

// The program of the build: cli\karvel16-cli.exe beside the tests' folder.
inline std::wstring ProgramPath() {
  std::wstring self(32768, L'\0');
  self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return (std::filesystem::path(self).parent_path().parent_path() / "cli" / "karvel16-cli.exe")
      .wstring();
}

// A run of the program that was started and is not yet waited for; its
// output goes to files named after `tag`.
class StartedBinary {
 public:
  StartedBinary(const TempDir& dir, const std::string& args, const std::wstring& input,
                const std::string& tag)
      : args_(args), outFile_(dir / (tag + "stdout.txt")), errFile_(dir / (tag + "stderr.txt")) {
    std::filesystem::remove(outFile_);
    std::wstring line = CommandWord(ProgramPath());
    for (const std::string& word : ShellWords(args)) line += L" " + CommandWord(Wide(word));
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto open = [&](const std::wstring& path, bool write) {
      return ::CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                           write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    streams_[0] = open(input, false);
    streams_[1] = open(outFile_.wstring(), true);
    streams_[2] = open(errFile_.wstring(), true);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = streams_[0];
    start.hStdOutput = streams_[1];
    start.hStdError = streams_[2];
    // Under wine on a busy machine a start now and then fails for a moment.
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
      if (attempt > 0) ::Sleep(200);
      started_ = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &start, &process_) != 0;
      if (!started_) startError_ = ::GetLastError();
    }
  }
  StartedBinary(const StartedBinary&) = delete;
  StartedBinary& operator=(const StartedBinary&) = delete;

  // Waits for the program to end.
  Outcome Finish() {
    Outcome o;
    if (started_) {
      ::WaitForSingleObject(process_.hProcess, INFINITE);
      DWORD code = 0;
      ::GetExitCodeProcess(process_.hProcess, &code);
      o.status = static_cast<int>(code);
      ::CloseHandle(process_.hThread);
      ::CloseHandle(process_.hProcess);
      started_ = false;
    }
    for (HANDLE& h : streams_) {
      ::CloseHandle(h);
      h = INVALID_HANDLE_VALUE;
    }
    o.out = TextOf(outFile_);
    o.err = TextOf(errFile_);
    if (startError_ != 0 && o.status == -1)
      o.err += "the program did not start: error " + std::to_string(startError_) + "\n";
    KeepBinaryDocument(args_, "", o);
    return o;
  }
  ~StartedBinary() {
    if (started_ || streams_[0] != INVALID_HANDLE_VALUE) Finish();
  }

 private:
  std::string args_;
  std::filesystem::path outFile_, errFile_;
  HANDLE streams_[3] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  DWORD startError_ = 0;
};

inline Outcome RunBinary(const TempDir& dir, const std::string& args,
                         const std::string& before = "", const std::string& output = "") {
  std::wstring input = L"NUL";
  if (!before.empty()) {
    const std::vector<std::string> words = ShellWords(before);
    if (words.size() != 3 || words[0] != "cat" || words[2] != "|") return {};
    input = Wide(words[1]);
  }
  if (!output.empty()) return {};
  return StartedBinary(dir, args, input, "").Finish();
}

#endif

}  // namespace karvel::cli::testing
