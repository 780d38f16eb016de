#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliDialogs.h"
#include "cli/Keys.h"
#include "cli/Show.h"
#include "savefile/DemoSave.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/Settings.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

constexpr const char* kProgram = "karvel16-cli";

std::ostream& Complain(std::ostream& err) {
  return err << kProgram << ": ";
}

int Show(FileAccess& files, const std::string& path, bool json, std::ostream& out,
         std::ostream& err) {
  CliDialogs boxes(err);
  SaveFile save(files, boxes);
  if (!save.OpenAndCheck(path, OpenMode::ReadOnly)) return ExitCannotOpen;
  save.ReadEverything();
  // The turn count is only read on the way to the equipment table; show it
  // whenever the file holds it.
  save.ReadTurnCount(save.SaveFileHandle);
  if (json) {
    out << CharacterJson(save, boxes.texts)
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
  } else {
    PrintCharacter(save, out);
  }
  save.CloseFile();
  return ExitDone;
}

struct Pair {
  std::string text;  // KEY=VALUE as given
  Key key;
  std::string value;
};

int Set(FileAccess& files, const std::string& path, const std::vector<std::string>& args,
        std::ostream& err) {
  // Keys first: they need no file.
  std::vector<Pair> pairs;
  bool bad = false;
  for (const std::string& arg : args) {
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
      Complain(err) << "\"" << arg << "\" is not KEY=VALUE\n";
      bad = true;
      continue;
    }
    const std::string name = arg.substr(0, eq);
    const auto key = ParseKey(name);
    if (!key) {
      Complain(err) << "unknown key \"" << name << "\" (karvel16-cli keys lists them)\n";
      bad = true;
      continue;
    }
    pairs.push_back({arg, *key, arg.substr(eq + 1)});
  }
  if (bad) {
    Complain(err) << "nothing written\n";
    return ExitBadUsage;
  }

  CliDialogs boxes(err);
  SaveFile save(files, boxes);
  if (!save.OpenAndCheck(path, OpenMode::ReadWrite)) return ExitCannotOpen;
  save.ReadEverything();

  // The skills table is edited spread (slot k for skill k) and written
  // packed, as the window does it; without a skills key it stays as read.
  bool skills = false;
  for (const Pair& p : pairs) skills = skills || p.key.kind == KeyKind::Skill;
  skills = skills && save.SkillsLoaded;
  if (skills) SpreadSkillsTable(save.SkillsTable);

  // Every pair is checked against the data as the pairs before it left it,
  // in memory only; the file is written once, and only when all of them passed.
  for (const Pair& p : pairs) {
    std::string why;
    if (!ApplyValue(save, p.key, p.value, why)) {
      Complain(err) << p.text << ": " << why << '\n';
      bad = true;
    }
  }
  if (bad) {
    Complain(err) << "nothing written\n";
    save.CloseFile();
    return ExitBadUsage;
  }

  if (skills) PackSkillsTable(save.SkillsTable);

  boxes.echo = false;
  const bool saved = save.WriteAllBlocks();
  boxes.echo = true;
  if (!saved) {
    Complain(err) << "I couldn't save the file " << path << "!\n";
    for (const WriteFailure& f : save.WriteFailures) {
      err << messages::DescribeFailure(f) << "\n";
    }
    err << "Everything else was written.\n";
    save.CloseFile();
    return ExitWriteFailed;
  }
  save.CloseFile();
  return ExitDone;
}

int Keys(std::ostream& out) {
  for (const KeyDescription& d : DescribeKeys()) {
    out << d.key << '\t' << d.type << '\t' << d.values << '\n';
  }
  return ExitDone;
}

int Demo(const std::string& path, std::ostream& err) {
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
    Complain(err) << path << " already exists; choose a new file name\n";
    return ExitBadUsage;
  }
  const std::vector<uint8_t> bytes = MakeDemoSave();
  std::ofstream file(path, std::ios::binary);
  if (file) {
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
  }
  if (!file) {
    Complain(err) << "I couldn't write the file " << path << "\n";
    return ExitWriteFailed;
  }
  return ExitDone;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  PosixFileAccess files;
  return Run(argc, argv, out, err, files);
}

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        FileAccess& files) {
  CLI::App app{"Show and change the character in an Orvane 0.9.9 savefile.", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + settings::ProgramVersion);
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 done (table warnings go to standard error); 1 the file could not be\n"
      "opened or is not a savefile; 2 bad command line, key or value (nothing written);\n"
      "3 a write failed.");

  bool json = false;
  std::string showFile;
  CLI::App* show = app.add_subcommand("show", "print the character (the file is only read)");
  show->add_flag("--json", json, "print one JSON object");
  show->add_option("FILE", showFile, "the savefile")->required();

  std::string setFile;
  std::vector<std::string> pairs;
  CLI::App* set = app.add_subcommand("set",
                                     "change values, then save in place (nothing is written when "
                                     "any KEY=VALUE is refused)");
  set->add_option("FILE", setFile, "the savefile")->required();
  set->add_option("KEY=VALUE", pairs, "values to store, applied in order")->required();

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

  if (*show) return Show(files, showFile, json, out, err);
  if (*set) return Set(files, setFile, pairs, err);
  if (*keys) return Keys(out);
  if (*demo) return Demo(demoFile, err);
  return ExitBadUsage;
}

}  // namespace karvel::cli
