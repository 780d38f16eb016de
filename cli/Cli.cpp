#include "cli/Cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliDialogs.h"
#include "cli/Diff.h"
#include "cli/Input.h"
#include "cli/Keys.h"
#include "cli/Show.h"
#include "cli/Values.h"
#include "savefile/DemoSave.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/Settings.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& j) {
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

// A savefile loaded as `show` loads it (read-only), with the boxes it showed.
struct Loaded {
  Loaded(FileAccess& f, const std::string& path, std::ostream& err)
      : files(f), boxes(err, path), save(files, boxes) {
    // A save of this file that was stopped half-way is finished first.
    save.interruptedSave = SaveFile::InterruptedSave::Finish;
  }
  FileAccess& files;
  CliDialogs boxes;
  SaveFile save;
};

// Opens and reads everything; false (the boxes said why) when the file
// could not be opened or is not a savefile.
bool Load(Loaded& l, const std::string& path) {
  if (!l.save.OpenAndCheck(path, OpenMode::ReadOnly)) return false;
  if (!l.save.ReadEverything()) {
    l.save.CloseFile();
    return false;
  }
  return true;
}

int Show(FileAccess& files, std::istream& in, const std::string& path, bool json, bool header,
         std::ostream& out, std::ostream& err) {
  ReadableFiles readable(files, in);
  std::string error;
  if (!readable.Prepare(path, error)) {
    Complain(err) << error << '\n';
    return ExitCannotOpen;
  }
  Loaded l(readable, path, err);
  if (!Load(l, path)) return ExitCannotOpen;
  if (json) {
    out << Dump(CharacterJson(l.save, l.boxes.texts));
  } else {
    PrintCharacter(l.save, header, out);
  }
  l.save.CloseFile();
  return ExitDone;
}

int Diff(FileAccess& files, std::istream& in, const std::string& pathA, const std::string& pathB,
         bool json, std::ostream& out, std::ostream& err) {
  ReadableFiles readable(files, in);
  std::string error;
  for (const std::string* path : {&pathA, &pathB}) {
    if (readable.Prepare(*path, error)) continue;
    Complain(err) << error << '\n';
    return DiffTrouble;
  }
  Loaded a(readable, pathA, err);
  Loaded b(readable, pathB, err);
  a.boxes.namesFile = b.boxes.namesFile = true;
  if (!Load(a, pathA)) return DiffTrouble;
  if (!Load(b, pathB)) {
    a.save.CloseFile();
    return DiffTrouble;
  }
  const std::vector<Change> changes = Changes(a.save, b.save);
  ByteComparison bytes;
  const bool read = CompareBytes(a.save, b.save, changes, bytes, error);
  a.save.CloseFile();
  b.save.CloseFile();
  if (!read) {
    Complain(err) << error << '\n';
    return DiffTrouble;
  }
  if (json) {
    out << Dump(DiffJson(changes, bytes));
  } else {
    for (const Change& c : changes) PrintChange(c, out);
    PrintOtherBytes(bytes, out);
  }
  return bytes.identical ? DiffSame : DiffDiffers;
}

struct SetOptions {
  std::string file;
  std::string from;  // a LIST of KEY=VALUE lines, "-" for standard input; empty for none
  bool dryRun = false;
  bool backup = false;
  double waitSeconds = 5;  // for the lock held by another program
  std::vector<std::string> pairs;
};

struct Pair {
  std::string text;  // KEY=VALUE as given
  FieldRef key;
  std::string value;
};

// The KEY=VALUE lines of a list: blank lines and "#" lines are skipped, and
// so is the CR of a CR LF line end.
bool ReadList(const std::string& list, std::istream& in, std::vector<std::string>& lines,
              std::ostream& err) {
  std::ifstream file;
  if (list != "-") {
    errno = 0;
    file.open(list, std::ios::binary);
    if (!file) {
      const int error = errno;
      Complain(err) << "I couldn't open the list " << PrintableText(list)
                    << (error != 0 ? ": " + Reason(error) : std::string()) << '\n';
      return false;
    }
  }
  std::istream& source = list == "-" ? in : file;
  for (std::string line; std::getline(source, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    lines.push_back(line);
  }
  if (source.bad()) {
    Complain(err) << "I couldn't read the list " << PrintableText(list) << '\n';
    return false;
  }
  return true;
}

// Keys first: they need no file.
bool ParsePairs(const std::vector<std::string>& texts, std::vector<Pair>& pairs,
                std::ostream& err) {
  bool good = true;
  for (const std::string& text : texts) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
      Complain(err) << "\"" << PrintableText(text) << "\" is not KEY=VALUE\n";
      good = false;
      continue;
    }
    const std::string name = text.substr(0, eq);
    const auto key = ParseKey(name);
    if (!key) {
      Complain(err) << "unknown key \"" << PrintableText(name)
                    << "\" (karvel16-cli keys lists them)\n";
      good = false;
      continue;
    }
    pairs.push_back({text, *key, text.substr(eq + 1)});
  }
  return good;
}

// Writes the edited character back into its file, as Save in the window
// does (only the pieces that changed), while the lock taken at the load is
// still held; nothing is asked: a file that is no longer what was loaded
// stops the save.
int SaveInPlace(Loaded& l, bool backup, std::ostream& err) {
  SaveFile& save = l.save;
  const std::string name = PrintableText(save.SaveFileName());
  const SaveReport report = save.Save({backup, 0, false});
  save.CloseFile();
  const auto because = [&](const std::string& reason) {
    return reason.empty() ? std::string() : ": " + reason;
  };
  std::string why;
  switch (report.problem) {
    case SaveProblem::None:
      return ExitDone;
    case SaveProblem::Changed:
      why = "the file " + name + " changed on disk since it was loaded";
      break;
    case SaveProblem::Replaced:
      why = "the file " + name + " was replaced on disk since it was loaded";
      break;
    case SaveProblem::Deleted:
      why = "the file " + name + " was deleted since it was loaded";
      break;
    case SaveProblem::Unchecked:
      why = "I couldn't check the file " + name + " before writing: " + report.reason;
      break;
    case SaveProblem::BackupFailed:
      why = "I couldn't make the backup " + name + ".bak" + because(report.reason);
      break;
    case SaveProblem::OwnBackup:
      why = "the file " + name + " leads to its own backup " + name + ".bak";
      break;
    case SaveProblem::JournalFailed:
      why = "I couldn't write the record of the save " + name + ".jnl" + because(report.reason);
      break;
    case SaveProblem::ReadOnly:
    case SaveProblem::Locked:
      why = "I couldn't lock the file " + name + because(report.reason);
      break;
    case SaveProblem::ReplacedDuring:
    case SaveProblem::DeletedDuring:
    case SaveProblem::ShortenedDuring:
    case SaveProblem::WriteFailed: {
      Complain(err) << "I couldn't save the file " << name << "!\n";
      if (report.problem != SaveProblem::WriteFailed) {
        const std::string text = messages::ChangedDuringSave(save.SaveFileName(), report.problem);
        err << l.boxes.ForTerminal(text.substr(0, text.find("\r\n"))) << '\n';
      }
      for (const WriteFailure& f : report.failures) err << messages::DescribeFailure(f) << "\n";
      if (report.failures.empty()) return ExitWriteFailed;
      err << (report.written.empty() ? "Nothing else was written.\n"
                                     : "Everything else was written.\n");
      return ExitWriteFailed;
    }
  }
  Complain(err) << why << "; nothing written\n";
  return ExitWriteFailed;
}

// Takes the lock of the open file, waiting up to `seconds` for another
// holder with a note on standard error.
bool LockForSet(SaveFile& save, FileAccess& files, double seconds, std::ostream& err) {
  if (files.Lock(save.SaveFileHandle(), 0)) return true;
  const std::string name = PrintableText(save.SaveFileName());
  if (seconds > 0) {
    Complain(err) << "waiting up to " << seconds << " s for the lock on " << name
                  << " (another program holds it)\n";
    if (files.Lock(save.SaveFileHandle(), static_cast<int>(seconds * 1000))) return true;
  }
  Complain(err) << "the file " << name << " is locked by another program"
                << (files.LastError().empty() ? std::string() : ": " + files.LastError())
                << "; nothing written\n";
  return false;
}

int Set(FileAccess& files, const SetOptions& o, std::istream& in, std::ostream& out,
        std::ostream& err) {
  std::vector<std::string> texts;
  if (!o.from.empty() && !ReadList(o.from, in, texts, err)) return ExitBadUsage;
  texts.insert(texts.end(), o.pairs.begin(), o.pairs.end());
  std::vector<Pair> pairs;
  if (!ParsePairs(texts, pairs, err)) {
    Complain(err) << "nothing written\n";
    return ExitBadUsage;
  }

  Loaded l(files, o.file, err);
  SaveFile& save = l.save;
  if (!save.OpenAndCheck(o.file, o.dryRun ? OpenMode::ReadOnly : OpenMode::ReadWrite)) {
    return ExitCannotOpen;
  }
  // From the load to the end of the write no other set (nor anything else
  // that takes the lock) comes between: no update of theirs is lost.
  if (!o.dryRun && !LockForSet(save, files, o.waitSeconds, err)) {
    save.CloseFile();
    return ExitWriteFailed;
  }
  if (!save.ReadEverything()) {
    save.CloseFile();
    return ExitCannotOpen;
  }

  // Every pair is checked against the data as the pairs before it left it,
  // in memory only; the file is written once, and only when all of them
  // passed. A value the file already holds is taken as it is, even one that
  // the window could not enter. Unless a skill changes, the skills table
  // stays exactly as read.
  EditList edits;
  bool bad = false;
  for (const Pair& p : pairs) {
    std::string why;
    if (!ApplyValue(save, edits, p.key, p.value, why)) {
      Complain(err) << PrintableText(p.text) << ": " << why << '\n';
      bad = true;
    }
  }
  if (bad) {
    Complain(err) << "nothing written\n";
    save.CloseFile();
    return ExitBadUsage;
  }
  edits.PrepareSave(save);

  if (o.dryRun) {
    for (const Change& c : EditedValues(edits)) PrintChange(c, out);
    save.CloseFile();
    return ExitDone;
  }
  return SaveInPlace(l, o.backup, err);
}

int Keys(std::ostream& out) {
  for (const KeyDescription& d : DescribeKeys()) {
    out << d.key << '\t' << d.type << '\t' << d.values << '\n';
  }
  return ExitDone;
}

// Writes all of `bytes` to a descriptor; false with errno set when that fails.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int Demo(const std::string& path, std::ostream& err) {
  // Created in the same step that refuses an existing file: nothing can come
  // between a check and the creation.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST) {
      Complain(err) << PrintableText(path) << " already exists; choose a new file name\n";
      return ExitBadUsage;
    }
    Complain(err) << "I couldn't create the file " << PrintableText(path) << ": " << Reason(error)
                  << '\n';
    return ExitWriteFailed;
  }
  const bool written = WriteAll(fd, MakeDemoSave()) && ::fsync(fd) == 0;
  const int error = written ? 0 : errno;
  const bool closed = ::close(fd) == 0;
  if (written && closed) return ExitDone;
  // The file is ours: a part of a demo is of no use to anyone.
  ::unlink(path.c_str());
  Complain(err) << "I couldn't write the file " << PrintableText(path) << ": "
                << Reason(error != 0 ? error : errno) << "; it was removed again\n";
  return ExitWriteFailed;
}

// Hands what the command printed to standard output; a write or flush that
// fails is reported and gives its own exit status.
int Deliver(int status, int failed, const std::string& text, std::ostream& out, std::ostream& err) {
  errno = 0;
  out << text;
  out.flush();
  if (out) return status;
  const int error = errno;
  Complain(err) << "I couldn't write to standard output"
                << (error != 0 ? ": " + Reason(error) : std::string()) << '\n';
  return failed;
}

constexpr std::string_view kCommands[] = {"show", "set", "diff", "keys", "codes", "demo"};

// `outputFailed` is the status for output that cannot be handed on.
int RunCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err, FileAccess& files, int& outputFailed) {
  if (argc > 1 && argv[1][0] != '-' &&
      std::find(std::begin(kCommands), std::end(kCommands), std::string_view(argv[1])) ==
          std::end(kCommands)) {
    Complain(err) << "unknown command \"" << PrintableText(argv[1])
                  << "\" (the commands: show, set, diff, keys, codes, demo; see " << kProgram
                  << " --help)\n";
    return ExitBadUsage;
  }
  CLI::App app{"Show, compare and change the character in an Orvane 0.9.9 savefile.", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + settings::ProgramVersion);
  app.require_subcommand(1);
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string(kProgram) + ": " + PrintableText(e.what()) + " (see " + kProgram +
           " --help)\n";
  });
  app.footer(
      "Exit status: 0 done (table warnings go to standard error); 1 the file could not be\n"
      "opened or is not a savefile; 2 bad command line, key or value (nothing written);\n"
      "3 a write failed, the file changed since it was loaded, or the backup failed;\n"
      "4 standard output could not be written. diff: 0 no difference,\n"
      "1 differences, 2 trouble.");

  bool json = false;
  bool noHeader = false;
  std::string showFile;
  CLI::App* show = app.add_subcommand(
      "show", "print the character (the file is only read; - reads standard input)");
  show->add_flag("--json", json, "print one JSON object");
  show->add_flag("--no-header", noHeader,
                 "leave out the # file: line (for git diff text conversion)");
  show->add_option("FILE", showFile, "the savefile")->required();

  SetOptions setOptions;
  CLI::App* set = app.add_subcommand("set",
                                     "change values, then save in place (nothing is written when "
                                     "any KEY=VALUE is refused)");
  set->add_flag("--backup", setOptions.backup,
                "first copy the file as it is to FILE.bak beside it (nothing is written when "
                "that fails)");
  set->add_flag("--dry-run", setOptions.dryRun,
                "check the values and print what would change (KEY: OLD -> NEW), write nothing");
  set->add_option("--from", setOptions.from,
                  "read KEY=VALUE lines (as show prints them) from LIST, - for standard input, "
                  "before the pairs on the command line")
      ->type_name("LIST");
  set->add_option("--wait", setOptions.waitSeconds,
                  "wait up to SECONDS for another program's lock on the file (default 5)")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.0, 86400.0));
  set->add_option("FILE", setOptions.file, "the savefile")->required();
  set->add_option("KEY=VALUE", setOptions.pairs, "values to store, applied in order");

  bool diffJson = false;
  std::string diffA, diffB;
  CLI::App* diff = app.add_subcommand(
      "diff", "print every value that differs between two savefiles (KEY: A -> B)");
  diff->add_flag("--json", diffJson, "print one JSON object");
  diff->add_option("A", diffA, "the first savefile")->required();
  diff->add_option("B", diffB, "the second savefile")->required();

  CLI::App* keys = app.add_subcommand(
      "keys",
      "list every KEY with its type and range (in equipment.N.FIELD, N is the item "
      "number, 1 to the number of items)");

  std::string demoFile;
  CLI::App* demo = app.add_subcommand("demo", "write a demo savefile (never overwrites a file)");
  demo->add_option("OUT", demoFile, "the new file")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err) == 0 ? ExitDone : ExitBadUsage;
  }
  if (*set && setOptions.from.empty() && setOptions.pairs.empty()) {
    Complain(err) << "set needs KEY=VALUE pairs or --from LIST (see " << kProgram << " --help)\n";
    return ExitBadUsage;
  }

  if (*show) return Show(files, in, showFile, json, !noHeader, out, err);
  if (*set) return Set(files, setOptions, in, out, err);
  if (*diff) {
    outputFailed = DiffTrouble;
    return Diff(files, in, diffA, diffB, diffJson, out, err);
  }
  if (*keys) return Keys(out);
  if (*demo) return Demo(demoFile, err);
  return ExitBadUsage;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  PosixFileAccess files;
  return Run(argc, argv, std::cin, out, err, files);
}

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        FileAccess& files) {
  std::istringstream none;
  return Run(argc, argv, none, out, err, files);
}

int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
        FileAccess& files) {
  // What a command prints is gathered first, so that a failure to hand it
  // on is seen, with its reason, in one place.
  std::ostringstream printed;
  int outputFailed = ExitOutputFailed;
  const int status = RunCommand(argc, argv, in, printed, err, files, outputFailed);
  return Deliver(status, outputFailed, printed.str(), out, err);
}

}  // namespace karvel::cli
