// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the command line in-process on files held in memory, or the real
// binary on real files.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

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
  std::string kind;  // show, diff or keys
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
  if (args.size() < 2 || o.out.empty()) return;
  const std::string& command = args[1];
  if (command != "show" && command != "diff" && command != "keys") return;
  if (std::find(args.begin(), args.end(), "--json") == args.end()) return;
  if (o.status != 0 && !(command == "diff" && o.status == 1)) return;
  std::string what;
  for (const auto& a : args) what += (what.empty() ? "" : " ") + a;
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
  TempDir() {
    path_ = fixtures::MakeTemporaryFolder("karvel16-cli");
  }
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
  auto text = [](const std::filesystem::path& p) {
    const auto b = ReadBytes(p);
    return std::string(b.begin(), b.end());
  };
  o.out = text(outFile);
  o.err = text(errFile);
  if (output.empty()) {
    std::istringstream words(args);
    std::vector<std::string> split{"karvel16-cli"};
    for (std::string w; words >> w;) split.push_back(w);
    KeepDocument(split, o);
  }
  return o;
}

}  // namespace karvel::cli::testing
