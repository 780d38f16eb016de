// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliDialogs.h"
#include "cli/Diff.h"
#include "cli/Input.h"
#include "cli/JsonSet.h"
#include "cli/Keys.h"
#include "cli/Recover.h"
#include "cli/Sha256.h"
#include "cli/Sheet.h"
#include "cli/Show.h"
#include "cli/SystemCalls.h"
#include "cli/Values.h"
#include "savefile/Codes.h"
#include "savefile/DemoSave.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/Settings.h"
#include "savefile/SystemFiles.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& j) {
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

// Input echoed in a message: cut to a readable length.
std::string Echo(std::string_view text) {
  constexpr size_t kShown = 60;
  if (text.size() <= kShown) return PrintableText(text);
  size_t cut = kShown;
  // Not inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return PrintableText(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// A savefile loaded as `show` loads it (read-only), with the boxes it showed.
struct Loaded {
  Loaded(FileAccess& f, const std::string& path, std::ostream& e)
      : files(f), err(e), boxes(e, path), save(files, boxes) {
    // A save of this file that was stopped half-way is only reported: a
    // command that reads never writes.
    save.interruptedSave = SaveFile::InterruptedSave::Report;
  }
  FileAccess& files;
  std::ostream& err;
  CliDialogs boxes;
  SaveFile save;
};

// Opens and reads everything; false (the boxes said why) when the file
// could not be opened or is not a savefile.
// How to settle a record that a read found, after its warning.
void SettleHint(const SaveFile& save, const std::string& path, std::ostream& err) {
  if (save.RecordAtOpen() != RecordState::Torn) return;
  Complain(err) << "to settle it: " << kProgram << " recover --finish " << PrintableText(path)
                << " (or --undo); set and copy finish it too\n";
}

bool Load(Loaded& l, const std::string& path) {
  if (!l.save.OpenAndCheck(path, OpenMode::ReadOnly)) return false;
  SettleHint(l.save, path, l.err);
  if (!l.save.ReadEverything()) {
    l.save.CloseFile();
    return false;
  }
  return true;
}

// Makes a path readable (see ReadableFiles); false when it cannot be, said why.
bool Prepared(ReadableFiles& readable, const std::string& path, std::ostream& err) {
  std::string error;
  if (readable.Prepare(path, error)) return true;
  Complain(err) << error << '\n';
  return false;
}

// Loads FILE as `show` does (- reads standard input) and hands it to `print`.
int ReadAndPrint(FileAccess& files, std::istream& in, const std::string& path, std::ostream& err,
                 const std::function<void(const Loaded&)>& print) {
  ReadableFiles readable(files, in);
  if (!Prepared(readable, path, err)) return ExitCannotOpen;
  Loaded l(readable, path, err);
  if (!Load(l, path)) return ExitCannotOpen;
  print(l);
  l.save.CloseFile();
  return ExitDone;
}

int Show(FileAccess& files, std::istream& in, const std::string& path, bool json, bool header,
         std::ostream& out, std::ostream& err) {
  return ReadAndPrint(files, in, path, err, [&](const Loaded& l) {
    if (json) {
      std::vector<std::string> messages;
      for (const std::string& text : l.boxes.texts) messages.push_back(l.boxes.ForTerminal(text));
      out << Dump(CharacterJson(l.save, messages));
    } else {
      PrintCharacter(l.save, header, out);
    }
  });
}

// The whole of an open file, from its start.
bool ReadWhole(FileAccess& files, int32_t handle, std::vector<uint8_t>& bytes) {
  if (files.Seek(handle, 0) != 0) return false;
  std::vector<uint8_t> chunk(1 << 16);
  for (;;) {
    const int32_t n = files.Read(handle, chunk.data(), static_cast<int32_t>(chunk.size()));
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
  }
}

// `show --textconv`, for git: any blob gives lines and exit 0; a change of a
// byte that no value shows changes a line.
int Textconv(FileAccess& files, std::istream& in, const std::string& path, std::ostream& out,
             std::ostream& err) {
  ReadableFiles readable(files, in);
  std::string error;
  std::vector<uint8_t> bytes;
  if (readable.Prepare(path, error)) {
    Loaded l(readable, path, err);
    l.boxes.echo = false;
    if (Load(l, path) && ReadWhole(readable, l.save.SaveFileHandle(), bytes)) {
      PrintCharacter(l.save, false, out);
      PrintOtherBytesDigests(l.save, bytes, out);
      l.save.CloseFile();
      return ExitDone;
    }
    l.save.CloseFile();
    bytes.clear();
    const int32_t handle = readable.Open(path, OpenMode::ReadOnly);
    const bool read = handle >= 0 && ReadWhole(readable, handle, bytes);
    if (handle >= 0) readable.Close(handle);
    if (read) {
      Sha256 digest;
      digest.Add(bytes);
      out << "# not an Orvane 0.9.9 savefile: " << bytes.size() << " bytes, SHA-256 "
          << digest.Hex() << '\n';
      return ExitDone;
    }
    error = "I couldn't read the file " + PrintableText(path) + ": " + readable.LastError();
  }
  // git shows the line; the reason goes to standard error as well.
  Complain(err) << error << '\n';
  out << "# not readable: " << error << '\n';
  return ExitDone;
}

// `get FILE KEY...`: each value as `show` prints it, in the order asked.
int Get(FileAccess& files, std::istream& in, const std::string& path,
        const std::vector<std::string>& keys, bool json, std::ostream& out, std::ostream& err) {
  std::vector<FieldRef> refs;
  bool good = true;
  for (const std::string& key : keys) {
    const auto ref = ParseKey(key);
    if (!ref) {
      Complain(err) << "unknown key \"" << Echo(key) << "\" (karvel16-cli keys lists them)\n";
      good = false;
      continue;
    }
    refs.push_back(*ref);
  }
  if (!good) return ExitBadUsage;
  ReadableFiles readable(files, in);
  if (!Prepared(readable, path, err)) return ExitCannotOpen;
  Loaded l(readable, path, err);
  if (!Load(l, path)) return ExitCannotOpen;
  Json values = Json::object();
  std::string text;
  for (size_t i = 0; i < refs.size(); ++i) {
    const std::optional<Value> v = ValueOf(l.save, refs[i]);
    if (!v) {
      Complain(err) << keys[i] << ": " << Unavailable(l.save, refs[i]) << '\n';
      good = false;
      continue;
    }
    text.append(v->text).append(1, '\n');
    values[keys[i]] = v->json;
    if (!v->code.is_null()) values[keys[i] + "_code"] = v->code;
  }
  l.save.CloseFile();
  if (!good) return ExitBadUsage;
  out << (json ? Dump(values) : text);
  return ExitDone;
}

int Diff(FileAccess& files, std::istream& in, const std::string& pathA, const std::string& pathB,
         bool json, bool quiet, std::ostream& out, std::ostream& err) {
  ReadableFiles readable(files, in);
  std::string error;
  for (const std::string* path : {&pathA, &pathB}) {
    if (readable.Prepare(*path, error)) continue;
    Complain(err) << error << '\n';
    return DiffTrouble;
  }
  const auto byBytes = [&](const std::vector<std::string>& notSavefiles) {
    ByteComparison bytes;
    if (!CompareFiles(readable, pathA, pathB, bytes, error)) {
      Complain(err) << error << '\n';
      return DiffTrouble;
    }
    if (quiet) {
      PrintDiffers(pathA, pathB, bytes, out);
    } else if (json) {
      out << Dump(BytesDiffJson(notSavefiles, bytes));
    } else {
      PrintBytesDiffer(notSavefiles, bytes, out);
    }
    return bytes.identical ? DiffSame : DiffDiffers;
  };
  // Whether they differ needs no load.
  if (quiet) return byBytes({});
  // The loads read a file of a few hundred KiB whole: the comparison of
  // the bytes reads that copy again.
  readable.RememberWholeReads();
  Loaded a(readable, pathA, err);
  Loaded b(readable, pathB, err);
  // A file that is no savefile is compared by its bytes; the boxes of its
  // load are not the answer.
  std::vector<std::string> notSavefiles;
  for (Loaded* side : {&a, &b}) {
    side->boxes.echo = false;
    const std::string& path = side == &a ? pathA : pathB;
    if (Load(*side, path)) continue;
    const int32_t handle = readable.Open(path, OpenMode::ReadOnly);
    if (handle >= 0) {
      readable.Close(handle);
      notSavefiles.push_back(path);
      continue;
    }
    // Not even to be read: the load's own words say why.
    for (const std::string& text : side->boxes.texts)
      Complain(err) << side->boxes.ForTerminal(text) << '\n';
    a.save.CloseFile();
    b.save.CloseFile();
    return DiffTrouble;
  }
  if (!notSavefiles.empty()) {
    a.save.CloseFile();
    b.save.CloseFile();
    return byBytes(notSavefiles);
  }
  for (Loaded* side : {&a, &b}) {
    for (const std::string& text : side->boxes.texts) {
      Complain(err) << PrintableText(side == &a ? pathA : pathB) << ": "
                    << side->boxes.ForTerminal(text) << '\n';
    }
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
  bool json = false;       // the input is a `show --json` document
  double waitSeconds = 5;  // for the lock held by another program
  std::vector<std::string> pairs;
};

struct Pair {
  std::string text;   // KEY=VALUE as given
  std::string where;  // "LIST:LINE: " for a line of a list, else empty
  FieldRef key;
  std::string value;
};

// Limits that keep the memory of a list bounded, far above any list `show`
// prints.
constexpr size_t kMaxLineBytes = 4096;
constexpr size_t kMaxListBytes = 16u << 20;

// A line as given, where it comes from, and the prefix of its messages.
struct Line {
  std::string text;
  std::string where;
  bool tooLong = false;  // cut at kMaxLineBytes
};

// The bytes of a list or a document (LIST "-": standard input), at most
// kMaxListBytes of them. A list that cannot be read whole is an error.
// `what` names it in messages ("list", "document").
bool ReadInput(const std::string& list, const char* what, std::istream& in, std::string& bytes,
               std::ostream& err) {
  const bool standardInput = list == "-";
  const std::string name = standardInput ? "-" : PrintableText(list);
  int fd = -1;
  if (standardInput && &in == &std::cin) {
    fd = kStandardInput;
  } else if (!standardInput) {
    fd = OpenToRead(list);
    if (fd < 0) {
      Complain(err) << "I couldn't open the " << what << " " << name << ": " << Reason(errno)
                    << '\n';
      return false;
    }
  }
  // Bytes in chunks, from the descriptor or (in tests) the stream.
  std::vector<char> chunk(1 << 16);
  const auto next = [&]() -> ssize_t {
    if (fd < 0) {
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      if (in.bad()) {
        errno = EIO;
        return -1;
      }
      return static_cast<ssize_t>(in.gcount());
    }
    return ReadSome(fd, chunk.data(), chunk.size());
  };
  bool good = true;
  for (;;) {
    const ssize_t n = next();
    if (n < 0) {
      Complain(err) << "I couldn't read the " << what << " " << name << ": " << Reason(errno)
                    << '\n';
      good = false;
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > kMaxListBytes) {
      Complain(err) << "the " << what << " " << name << " is longer than " << (kMaxListBytes >> 20)
                    << " MiB\n";
      good = false;
      break;
    }
    bytes.append(chunk.data(), static_cast<size_t>(n));
  }
  if (fd >= 0 && fd != kStandardInput) CloseDescriptor(fd);
  return good;
}

// The KEY=VALUE lines of a list, read as people write them: a UTF-8 BOM at
// the start is skipped, so are lines holding only spaces and tabs and lines
// whose first other character is "#"; spaces, tabs and a CR at the end of a
// line are dropped.
bool ReadList(const std::string& list, std::istream& in, std::vector<Line>& lines,
              std::ostream& err) {
  std::string bytes;
  if (!ReadInput(list, "list", in, bytes, err)) return false;
  const std::string name = list == "-" ? "-" : PrintableText(list);
  std::string_view rest(bytes);
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  for (size_t number = 1; !rest.empty(); ++number) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::string where = name + ":" + std::to_string(number);
    if (line.size() > kMaxLineBytes) {
      lines.push_back({std::string(line.substr(0, kMaxLineBytes)), where, true});
      continue;
    }
    if (line.find('\0') != std::string_view::npos) {
      Complain(err) << where << ": the line holds a NUL character\n";
      return false;
    }
    const size_t last = line.find_last_not_of(" \t\r");
    const size_t first = line.find_first_not_of(" \t");
    if (last != std::string_view::npos && line[first] != '#')
      lines.push_back({std::string(line.substr(0, last + 1)), where});
  }
  return true;
}

// Keys first: they need no file.
bool ParsePairs(const std::vector<Line>& lines, std::vector<Pair>& pairs, std::ostream& err) {
  bool good = true;
  for (const Line& line : lines) {
    const std::string& text = line.text;
    const std::string prefix = line.where.empty() ? "" : line.where + ": ";
    const size_t eq = text.find('=');
    if (line.tooLong) {
      Complain(err) << prefix << "the line is longer than " << kMaxLineBytes << " bytes: \""
                    << Echo(text) << "\"\n";
      good = false;
      continue;
    }
    if (eq == std::string::npos || eq == 0) {
      Complain(err) << prefix << "\"" << Echo(text) << "\" is not KEY=VALUE\n";
      good = false;
      continue;
    }
    const std::string name = text.substr(0, eq);
    const auto key = ParseKey(name);
    if (!key) {
      Complain(err) << prefix << "unknown key \"" << Echo(name)
                    << "\" (karvel16-cli keys lists them)\n";
      good = false;
      continue;
    }
    pairs.push_back({text, prefix, *key, text.substr(eq + 1)});
  }
  return good;
}

// Writes the edited character back into its file, as Save in the window
// does (only the pieces that changed), while the lock taken at the load is
// still held; nothing is asked: a file that is no longer what was loaded
// stops the save.
int SaveInPlace(Loaded& l, bool backup, std::ostream& err) {
  SaveFile& save = l.save;
  const std::string path = save.SaveFileName();
  const std::string name = PrintableText(path);
  // The lock is held since the load, and any record was settled under it.
  SaveOptions options;
  options.backup = backup;
  options.ask = false;
  options.lockHeld = true;
  const SaveReport report = save.Save(options);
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
      why = report.reason.empty() ? "the unfinished save of " + name + " could not be settled"
                                  : "I couldn't write the record of the save " + name + ".jnl" +
                                        because(report.reason);
      break;
    case SaveProblem::ReadOnly:
    case SaveProblem::Locked:
      why = report.reason == kLockedByOther
                ? "the file " + name + " is locked by another program"
                : "I couldn't lock the file " + name + because(report.reason);
      break;
    case SaveProblem::ReplacedDuring:
    case SaveProblem::DeletedDuring:
    case SaveProblem::ShortenedDuring:
    case SaveProblem::WriteFailed: {
      Complain(err) << "I couldn't save the file " << name << "!\n";
      if (report.problem != SaveProblem::WriteFailed) {
        const std::string text = messages::ChangedDuringSave(path, report.problem);
        err << l.boxes.ForTerminal(text.substr(0, text.find("\r\n"))) << '\n';
      }
      for (const WriteFailure& f : report.failures) err << messages::DescribeFailure(f) << "\n";
      if (report.putBack) {
        err << l.boxes.ForTerminal(messages::SavePutBack()) << '\n';
      } else if (report.recordKept) {
        err << l.boxes.ForTerminal(messages::SaveRecordKept(JournalName(path))) << '\n';
      } else if (!report.failures.empty()) {
        err << (report.written.empty() ? "Nothing else was written.\n"
                                       : "Everything else was written.\n");
      }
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
  const std::string reason = files.LastError();
  if (reason.empty() || reason == kLockedByOther) {
    Complain(err) << "the file " << name << " is locked by another program; nothing written\n";
  } else {
    Complain(err) << "I couldn't lock the file " << name << ": " << reason << "; nothing written\n";
  }
  return false;
}

// Opens and loads a file that `set` or `copy` writes (read-only for a dry
// run), holding its lock from the load on; ExitDone, or the exit status
// when it cannot be had (said why, the file closed).
int LoadToWrite(Loaded& l, FileAccess& files, const std::string& path, bool dryRun,
                double waitSeconds, std::ostream& err) {
  SaveFile& save = l.save;
  // A dry run only reads: it reports an unfinished save; a set settles it
  // once it holds the lock.
  if (!dryRun) save.interruptedSave = SaveFile::InterruptedSave::Later;
  if (!save.OpenAndCheck(path, dryRun ? OpenMode::ReadOnly : OpenMode::ReadWrite))
    return ExitCannotOpen;
  // From the load to the end of the write no other set (nor anything else
  // that takes the lock) comes between: no update of theirs is lost.
  if (!dryRun && !LockForSet(save, files, waitSeconds, err)) {
    save.CloseFile();
    return ExitWriteFailed;
  }
  if (dryRun) {
    SettleHint(save, path, err);
  } else if (save.SettleRecord(Settle::Finish, 0, true) == SettleOutcome::Failed) {
    Complain(err) << "nothing written\n";
    save.CloseFile();
    return ExitWriteFailed;
  }
  if (!save.ReadEverything()) {
    save.CloseFile();
    return ExitCannotOpen;
  }
  return ExitDone;
}

int Set(FileAccess& files, const SetOptions& o, std::istream& in, std::ostream& out,
        std::ostream& err) {
  std::vector<Line> lines;
  Json document;
  const std::string documentName = o.from.empty() || o.from == "-" ? "-" : PrintableText(o.from);
  if (o.json) {
    std::string bytes;
    if (!ReadInput(o.from.empty() ? "-" : o.from, "document", in, bytes, err)) return ExitBadUsage;
    std::string pointer, why;
    if (!ParseDocument(bytes, document, pointer, why)) {
      Complain(err) << documentName << ": "
                    << (pointer.empty() ? "" : PrintableText(pointer) + ": ") << why
                    << "; nothing written\n";
      return ExitBadUsage;
    }
  } else if (!o.from.empty() && !ReadList(o.from, in, lines, err)) {
    return ExitBadUsage;
  }
  std::vector<Line> given;
  for (const std::string& pair : o.pairs) given.push_back({pair, ""});
  std::vector<Pair> pairs;
  if (!ParsePairs(lines, pairs, err) || !ParsePairs(given, pairs, err)) {
    Complain(err) << "nothing written\n";
    return ExitBadUsage;
  }

  Loaded l(files, o.file, err);
  SaveFile& save = l.save;
  if (const int status = LoadToWrite(l, files, o.file, o.dryRun, o.waitSeconds, err)) return status;
  // The document's values that differ from the file's, in front of the
  // pairs of the command line.
  DocumentLines fromDocument;
  if (o.json) {
    std::vector<Line> documentLines;
    std::vector<Pair> documentPairs;
    bool read = LinesFromDocument(document, documentName, save, fromDocument, err);
    for (const DocumentLine& d : fromDocument.lines) documentLines.push_back({d.text, d.where});
    if (!read || !ParsePairs(documentLines, documentPairs, err)) {
      Complain(err) << "nothing written\n";
      save.CloseFile();
      return ExitBadUsage;
    }
    pairs.insert(pairs.begin(), documentPairs.begin(), documentPairs.end());
  }

  // Every pair is checked against the data as the pairs before it left it,
  // in memory only; the file is written once, and only when all of them
  // passed. A value the file already holds is taken as it is, even one that
  // the window could not enter. Unless a skill changes, the skills table
  // stays exactly as read.
  EditHistory edits;
  std::vector<ValueGroup> asLoaded;
  if (o.dryRun) asLoaded = CharacterValues(save, save.ItemCount());
  bool bad = false;
  // The pairs given so far for each item, to refuse those that a later
  // object of the same item resets.
  std::map<int64_t, std::vector<const Pair*>> itemPairs;
  int64_t lastObject = 0;  // the highest item number given an object
  for (const Pair& p : pairs) {
    std::string why;
    const bool object = p.key.kind == RefKind::Item && p.key.itemField == &ItemFieldDefs().front();
    std::vector<Edit> changed;
    if (!ApplyValue(save, edits, p.key, p.value, why, &changed)) {
      Complain(err) << p.where << Echo(p.text) << ": " << why << '\n';
      bad = true;
      continue;
    }
    if (p.key.kind != RefKind::Item) continue;
    if (!object) {
      itemPairs[p.key.item].push_back(&p);
      continue;
    }
    // A list copies items; a pair on the command line edits one.
    if (!p.where.empty()) lastObject = std::max(lastObject, p.key.item);
    const bool reset =
        std::any_of(changed.begin(), changed.end(), [&](const Edit& e) { return e.ref == p.key; });
    if (!reset) continue;
    for (const Pair* earlier : itemPairs[p.key.item]) {
      Complain(err) << earlier->where << Echo(earlier->text) << ": the later " << p.where
                    << Echo(p.text) << " resets it; give the object first\n";
      bad = true;
    }
    itemPairs[p.key.item].clear();
  }
  if (bad) {
    Complain(err) << "nothing written\n";
    save.CloseFile();
    return ExitBadUsage;
  }
  // A copy from a file with fewer items leaves the others as they are.
  if (o.json && fromDocument.items > 0 && fromDocument.items < save.ItemCount()) {
    Complain(err) << "note: " << PrintableText(o.file) << " has items " << fromDocument.items + 1
                  << " to " << save.ItemCount()
                  << ", which the document does not hold; they are kept as they are\n";
  } else if (!o.json && lastObject > 0 && lastObject < save.ItemCount()) {
    Complain(err) << "note: " << PrintableText(o.file) << " has items " << lastObject + 1 << " to "
                  << save.ItemCount()
                  << ", which no object pair names; they are kept as they are\n";
  }

  if (o.dryRun) {
    for (const Change& c : GroupChanges(asLoaded, CharacterValues(save, save.ItemCount())))
      PrintChange(c, out);
    save.CloseFile();
    return ExitDone;
  }
  return SaveInPlace(l, o.backup, err);
}

struct CopyOptions {
  std::string from, to;
  bool dryRun = false;
  bool backup = false;
  double waitSeconds = 5;
};

// `copy A B`: every value of B's that `set` can write becomes A's as stored.
int Copy(FileAccess& files, const CopyOptions& o, std::istream& in, std::ostream& out,
         std::ostream& err) {
  ReadableFiles readable(files, in);
  if (!Prepared(readable, o.from, err)) return ExitCannotOpen;
  Loaded a(readable, o.from, err);
  if (!Load(a, o.from)) return ExitCannotOpen;

  Loaded l(files, o.to, err);
  SaveFile& save = l.save;
  if (const int status = LoadToWrite(l, files, o.to, o.dryRun, o.waitSeconds, err)) {
    a.save.CloseFile();
    return status;
  }
  std::vector<ValueGroup> before;
  if (o.dryRun) before = CharacterValues(save, save.ItemCount());
  // Whatever cannot be copied is said once, with the file it is about.
  std::vector<std::string> refusals;
  // The items are copied only as a whole table, even one of no items.
  for (const Loaded* side : {&a, &l}) {
    if (side->save.TableOf(TableId::Equipment).Loaded) continue;
    refusals.push_back(PrintableText(side == &a ? o.from : o.to) +
                       ": the equipment table was not loaded from this file");
  }
  for (const FieldRef& ref : AllFieldRefs(a.save.ItemCount())) {
    bool changed = false;
    std::string why;
    if (CopyStored(save, a.save, ref, changed, why)) continue;
    const bool fromA = !Unavailable(a.save, ref).empty() &&
                       (ref.kind != RefKind::Item || !a.save.TableOf(TableId::Equipment).Loaded);
    std::string said = PrintableText(fromA ? o.from : o.to) + ": " + why;
    if (std::find(refusals.begin(), refusals.end(), said) == refusals.end())
      refusals.push_back(std::move(said));
  }
  if (!refusals.empty()) {
    for (const std::string& r : refusals) Complain(err) << r << '\n';
    Complain(err) << "the copy cannot be made whole; nothing written\n";
    save.CloseFile();
    a.save.CloseFile();
    return ExitBadUsage;
  }
  if (a.save.ItemCount() < save.ItemCount()) {
    Complain(err) << "note: " << PrintableText(o.to) << " has items " << a.save.ItemCount() + 1
                  << " to " << save.ItemCount() << ", which " << PrintableText(o.from)
                  << " has not; they are kept as they are\n";
  }
  a.save.CloseFile();
  if (o.dryRun) {
    for (const Change& c : GroupChanges(before, CharacterValues(save, save.ItemCount())))
      PrintChange(c, out);
    save.CloseFile();
    return ExitDone;
  }
  return SaveInPlace(l, o.backup, err);
}

int Keys(bool json, std::ostream& out) {
  if (!json) {
    for (const KeyDescription& d : DescribeKeys()) {
      out << d.key << '\t' << d.type << '\t' << d.values << '\n';
    }
    return ExitDone;
  }
  Json keys = Json::array();
  for (const KeyDescription& d : DescribeKeys()) {
    Json items = nullptr;
    if (!d.items.empty()) {
      items = Json::array();
      for (const std::string_view item : d.items) items.push_back(std::string(item));
    }
    const auto number = [](const std::optional<int64_t>& n) {
      return n ? Json(*n) : Json(nullptr);
    };
    keys.push_back({{"key", d.key},
                    {"type", d.type},
                    {"min", number(d.min)},
                    {"max", number(d.max)},
                    {"items", items},
                    {"note", d.note},
                    {"json_pointer", d.pointer}});
  }
  out << Dump(keys);
  return ExitDone;
}

// The entries of a code table: the code as `#` takes it, a tab, the text.
int Codes(const std::string& table, std::ostream& out) {
  const CodeTable& entries = table == "objects"    ? ObjectTable()
                             : table == "monsters" ? MonsterTable()
                                                   : SpellbookTable();
  for (const CodeEntry& e : entries) out << '#' << e.code << '\t' << e.text << '\n';
  return ExitDone;
}

int Demo(FileAccess& files, const std::string& path, std::ostream& err) {
  // Created in the same step that refuses an existing file: nothing can come
  // between a check and the creation.
  const int32_t h = files.CreateNew(path);
  if (h < 0) {
    const std::string reason = files.LastError();
    FileIdentity there;
    bool exists = files.IdentifyPath(path, there);
    if (!exists) {
      // A link that leads nowhere is there too.
      const int32_t found = files.OpenNoFollow(path);
      if (found >= 0) files.Close(found);
      exists = found >= 0 || found == FileAccess::kSymbolicLink;
    }
    if (exists) {
      Complain(err) << PrintableText(path) << " already exists; choose a new file name\n";
      return ExitBadUsage;
    }
    Complain(err) << "I couldn't create the file " << PrintableText(path) << ": " << reason << '\n';
    return ExitWriteFailed;
  }
  const std::vector<uint8_t> bytes = MakeDemoSave();
  const auto size = static_cast<int32_t>(bytes.size());
  bool written = files.Write(h, bytes.data(), size) == size && files.Flush(h);
  std::string reason = written ? std::string() : files.LastError();
  if (!files.Close(h) && written) {
    reason = files.LastError();
    written = false;
  }
  if (written) return ExitDone;
  // The file is ours: a part of a demo is of no use to anyone.
  files.Remove(path);
  Complain(err) << "I couldn't write the file " << PrintableText(path) << ": " << reason
                << "; it was removed again\n";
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

constexpr std::string_view kCommands[] = {"show",    "set",   "get",  "copy",  "diff",
                                          "recover", "sheet", "keys", "codes", "demo"};

// A stream buffer that writes through to another and keeps a copy.
class TeeBuffer final : public std::streambuf {
 public:
  explicit TeeBuffer(std::streambuf& target) : target_(target) {}
  const std::string& Kept() const { return kept_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    kept_ += traits_type::to_char_type(c);
    return target_.sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    kept_.append(s, static_cast<size_t>(n));
    return target_.sputn(s, n);
  }
  int sync() override { return target_.pubsync(); }

 private:
  std::streambuf& target_;
  std::string kept_;
};

// The messages written to standard error, as a script reads them: each
// "karvel16-cli: " line with the lines that follow it, the list and line,
// the document's pointer and the key taken from its start. Notes and the
// closing "nothing written" are no errors.
Json ErrorsJson(const std::string& said) {
  std::vector<std::string> messages;
  const std::string prefix = std::string(kProgram) + ": ";
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(prefix)) {
      if (!messages.empty()) messages.back() += "\n" + line;
      continue;
    }
    messages.push_back(line.substr(prefix.size()));
  }
  Json errors = Json::array();
  for (const std::string& m : messages) {
    if (m.starts_with("note: ") || m.starts_with("waiting up to ") || m == "nothing written")
      continue;
    Json e = Json::object();
    std::string_view rest(m);
    // "LIST:LINE: ..." or "NAME: /pointer: ..."
    if (const size_t colon = rest.find(": "); colon != std::string_view::npos) {
      const std::string_view head = rest.substr(0, colon);
      const size_t last = head.rfind(':');
      const std::string_view number = last == std::string_view::npos ? "" : head.substr(last + 1);
      const bool lined =
          !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
      const std::string_view after = rest.substr(colon + 2);
      const size_t end = after.find(": ");
      if (lined) {
        e["source"] = std::string(head.substr(0, last));
        e["line"] = std::stoll(std::string(number));
        rest = after;
      } else if (after.starts_with("/") && end != std::string_view::npos) {
        e["source"] = std::string(head);
        e["pointer"] = std::string(after.substr(0, end));
        rest = after.substr(end + 2);
      }
    }
    // "KEY=VALUE: why"
    const size_t eq = rest.find('=');
    if (eq != std::string_view::npos && eq > 0 &&
        rest.substr(0, eq).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_.") ==
            std::string_view::npos) {
      if (ParseKey(rest.substr(0, eq))) e["key"] = std::string(rest.substr(0, eq));
    } else if (rest.starts_with("unknown key \"")) {
      const std::string_view quoted = rest.substr(13);
      e["key"] = std::string(quoted.substr(0, quoted.find('"')));
    }
    e["message"] = m;
    errors.push_back(e);
  }
  return Json{{"format", 1}, {"errors", errors}};
}

// `outputFailed` is the status for output that cannot be handed on.
int RunCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err, FileAccess& files, int& outputFailed) {
  if (argc > 1 && argv[1][0] != '-' &&
      std::find(std::begin(kCommands), std::end(kCommands), std::string_view(argv[1])) ==
          std::end(kCommands)) {
    std::string names;
    for (const std::string_view c : kCommands)
      names += (names.empty() ? "" : ", ") + std::string(c);
    Complain(err) << "unknown command \"" << PrintableText(argv[1]) << "\" (the commands: " << names
                  << "; see " << kProgram << " --help)\n";
    return ExitBadUsage;
  }
  CLI::App app{"Show, compare and change the character in an Orvane 0.9.9 savefile.", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + settings::ProgramVersion);
  app.require_subcommand(1);
  // A path such as /saves/hero.svg is an argument on Windows too, not an option.
  app.allow_windows_style_options(false);
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string(kProgram) + ": " + PrintableText(e.what()) + " (see " + kProgram +
           " --help)\n";
  });
  app.footer(
      "Exit status: 0 done (table warnings go to standard error); 1 the file could not be\n"
      "opened or is not a savefile; 2 bad command line, key or value (nothing written);\n"
      "3 a write failed, the file changed since it was loaded, or the backup failed;\n"
      "4 standard output could not be written. diff: 0 the same bytes, 1 they\n"
      "differ (also files that are no savefiles), 2 a file could not be read.\n"
      "With --json, an error is also one JSON document on standard error.");

  // Only the command asked for is built: making the parser of all six is a
  // good part of what a show of a small file costs. --help and a line
  // without a command get them all.
  std::string_view only;
  if (argc > 1 && argv[1][0] != '-') only = argv[1];
  const auto Wanted = [only](std::string_view name) { return only.empty() || only == name; };
  CLI::App *show = nullptr, *set = nullptr, *get = nullptr, *copy = nullptr, *diff = nullptr,
           *recover = nullptr, *sheet = nullptr, *keys = nullptr, *codes = nullptr, *demo = nullptr;

  bool json = false;
  bool noHeader = false;
  bool textconv = false;
  std::string showFile;
  if (Wanted("show")) {
    show = app.add_subcommand(
        "show", "print the character (the file is only read; - reads standard input)");
    show->add_flag("--json", json, "print one JSON object");
    CLI::Option* plain = show->add_flag("--no-header", noHeader, "leave out the # file: line");
    show->add_flag("--textconv", textconv,
                   "for git diff: no header, a line per loaded part for its bytes outside the "
                   "values, any file shown (exit 0)")
        ->excludes(plain);
    show->add_option("FILE", showFile, "the savefile")->required();
  }

  SetOptions setOptions;
  if (Wanted("set")) {
    set = app.add_subcommand("set",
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
    set->add_flag("--json", setOptions.json,
                  "read a show --json document (from --from LIST, else standard input) and store "
                  "every value in it that differs from the file");
    set->add_option("--wait", setOptions.waitSeconds,
                    "wait up to SECONDS for another program's lock on the file (default 5)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, 86400.0));
    set->add_option("FILE", setOptions.file, "the savefile")->required();
    set->add_option("KEY=VALUE", setOptions.pairs, "values to store, applied in order");
  }

  bool getJson = false;
  std::string getFile;
  std::vector<std::string> getKeys;
  if (Wanted("get")) {
    get = app.add_subcommand("get",
                             "print the values of the KEYs, one a line (the file is only read)");
    get->add_flag("--json", getJson, "print one JSON object, KEY -> value");
    get->add_option("FILE", getFile, "the savefile")->required();
    get->add_option("KEY", getKeys, "the keys, as keys lists them")->required();
  }

  CopyOptions copyOptions;
  if (Wanted("copy")) {
    copy = app.add_subcommand(
        "copy", "give B's character every value of A's that set can write, as A stores it");
    copy->add_flag("--backup", copyOptions.backup,
                   "first copy B as it is to B.bak beside it (nothing is written when that fails)");
    copy->add_flag("--dry-run", copyOptions.dryRun,
                   "print what would change (KEY: OLD -> NEW), write nothing");
    copy->add_option("--wait", copyOptions.waitSeconds,
                     "wait up to SECONDS for another program's lock on B (default 5)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, 86400.0));
    copy->add_option("A", copyOptions.from, "the savefile to copy from (only read)")->required();
    copy->add_option("B", copyOptions.to, "the savefile to change")->required();
  }

  bool diffJson = false;
  bool diffQuiet = false;
  std::string diffA, diffB;
  if (Wanted("diff")) {
    diff = app.add_subcommand("diff",
                              "print every value that differs between two savefiles (KEY: A -> B)");
    CLI::Option* whole = diff->add_flag("--json", diffJson, "print one JSON object");
    diff->add_flag("-q", diffQuiet, "print only whether the files differ")->excludes(whole);
    diff->add_option("A", diffA, "the first savefile")->required();
    diff->add_option("B", diffB, "the second savefile")->required();
  }

  bool recoverFinish = false;
  bool recoverUndo = false;
  std::string recoverFile;
  if (Wanted("recover")) {
    recover = app.add_subcommand(
        "recover", "report what the record of an unfinished save of FILE holds, or settle it");
    CLI::Option* finish = recover->add_flag(
        "--finish", recoverFinish, "write the rest of the new values (exit 3 when it cannot)");
    recover
        ->add_flag("--undo", recoverUndo,
                   "put back the values the file held before that save (exit 3 when it "
                   "cannot)")
        ->excludes(finish);
    recover->add_option("FILE", recoverFile, "the savefile")->required();
  }

  std::string sheetFormat(kSheetFormats[0]), sheetFile;
  if (Wanted("sheet")) {
    sheet = app.add_subcommand(
        "sheet",
        "print a character sheet to read or post (the file is only read; - reads "
        "standard input)");
    sheet->add_option("--format", sheetFormat, "text (80 columns, the default), markdown or html")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "markdown", "html"}));
    sheet->add_option("FILE", sheetFile, "the savefile")->required();
  }

  bool keysJson = false;
  if (Wanted("keys")) {
    keys = app.add_subcommand(
        "keys",
        "list every KEY with its type and range (in equipment.N.FIELD, N is the item "
        "number, 1 to the number of items)");
    keys->add_flag("--json", keysJson, "print one JSON array");
  }

  std::string codesTable;
  if (Wanted("codes")) {
    codes = app.add_subcommand(
        "codes", "list the codes and names of a code table (for # codes of object and type)");
    codes->add_option("TABLE", codesTable, "objects, monsters or spellbooks")
        ->required()
        ->check(CLI::IsMember({"objects", "monsters", "spellbooks"}));
  }

  std::string demoFile;
  if (Wanted("demo")) {
    demo = app.add_subcommand("demo", "write a demo savefile (never overwrites a file)");
    demo->add_option("OUT", demoFile, "the new file, - for standard output")->required();
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err) == 0 ? ExitDone : ExitBadUsage;
  }
  if ((set && *set && std::isnan(setOptions.waitSeconds)) ||
      (copy && *copy && std::isnan(copyOptions.waitSeconds))) {
    Complain(err) << "--wait: SECONDS must be a number from 0 to 86400 (see " << kProgram
                  << " --help)\n";
    return ExitBadUsage;
  }
  if (set && *set && setOptions.from.empty() && setOptions.pairs.empty() && !setOptions.json) {
    Complain(err) << "set needs KEY=VALUE pairs or --from LIST (see " << kProgram << " --help)\n";
    return ExitBadUsage;
  }

  if (show && *show && textconv) return Textconv(files, in, showFile, out, err);
  if (show && *show) return Show(files, in, showFile, json, !noHeader, out, err);
  if (set && *set) return Set(files, setOptions, in, out, err);
  if (get && *get) return Get(files, in, getFile, getKeys, getJson, out, err);
  if (copy && *copy) return Copy(files, copyOptions, in, out, err);
  if (diff && *diff) {
    outputFailed = DiffTrouble;
    return Diff(files, in, diffA, diffB, diffJson, diffQuiet, out, err);
  }
  if (recover && *recover)
    return Recover(files, recoverFile,
                   recoverFinish ? RecoverAction::Finish
                   : recoverUndo ? RecoverAction::Undo
                                 : RecoverAction::Report,
                   out, err);
  if (sheet && *sheet)
    return ReadAndPrint(files, in, sheetFile, err,
                        [&](const Loaded& l) { PrintSheet(l.save, sheetFormat, out); });
  if (keys && *keys) return Keys(keysJson, out);
  if (codes && *codes) return Codes(codesTable, out);
  if (demo && *demo && demoFile == "-") {
    const std::vector<uint8_t> bytes = MakeDemoSave();
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return ExitDone;
  }
  if (demo && *demo) return Demo(files, demoFile, err);
  return ExitBadUsage;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<FileAccess> files = SystemFileAccess();
  return Run(argc, argv, std::cin, out, err, *files);
}

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        FileAccess& files) {
  std::istringstream none;
  return Run(argc, argv, none, out, err, files);
}

int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
        FileAccess& files) {
  // With --json the messages are also given as one JSON document at the
  // end; they still reach standard error as they are written.
  bool json = false;
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i)
    json = json || std::string_view(argv[i]) == "--json";
  TeeBuffer tee(*err.rdbuf());
  std::ostream messages(&tee);
  std::ostream& said = json ? messages : err;
  // What a command prints is gathered first, so that a failure to hand it
  // on is seen, with its reason, in one place.
  std::ostringstream printed;
  int outputFailed = ExitOutputFailed;
  const int status = RunCommand(argc, argv, in, printed, said, files, outputFailed);
  const int delivered = Deliver(status, outputFailed, printed.str(), out, said);
  const bool failed = delivered != ExitDone && !(argc > 1 && std::string_view(argv[1]) == "diff" &&
                                                 delivered == DiffDiffers);
  said.flush();
  if (json && failed) err << Dump(ErrorsJson(tee.Kept()));
  return delivered;
}

}  // namespace karvel::cli
