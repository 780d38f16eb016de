// SPDX-License-Identifier: GPL-3.0-or-later
// At the end of each test process, every JSON document the command line
// printed in its tests is checked against doc/karvel16-cli.schema.json by a
// real validator (python3-jsonschema).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "savefile/DemoSave.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli::testing {
namespace {

// The Windows build's tests cannot start Linux's python3 (under wine or on
// Windows); the same documents are checked in the Linux build.
#ifdef _WIN32
constexpr bool kNoValidator = true;
#else
constexpr bool kNoValidator = false;
#endif

// Runs the validator on the documents; its exit status, and what it said in
// `report`.
int Validate(const std::vector<PrintedDocument>& documents, std::string& report) {
  nlohmann::json list = nlohmann::json::array();
  for (const PrintedDocument& d : documents)
    list.push_back({{"kind", d.kind}, {"what", d.what}, {"text", d.text}});
  TempDir dir;
  const auto listFile = dir / "documents.json";
  std::ofstream(listFile) << list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const auto reportFile = dir / "report.txt";
  const std::string command = std::string("'") + KARVEL16_PYTHON + "' '" + KARVEL16_SOURCE_DIR +
                              "/tests/cli/validate-json.py' '" + KARVEL16_SOURCE_DIR +
                              "/doc/karvel16-cli.schema.json' '" + listFile.string() + "' >'" +
                              reportFile.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  const auto bytes = ReadBytes(reportFile);
  report.assign(bytes.begin(), bytes.end());
#ifndef _WIN32
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#else
  return raw;
#endif
}

class SchemaCheck : public ::testing::Environment {
 public:
  void TearDown() override {
    const auto& documents = PrintedDocuments();
    if (documents.empty() || kNoValidator) return;
    std::string report;
    EXPECT_EQ(Validate(documents, report), 0)
        << documents.size() << " documents; the validator said:\n"
        << report;
  }
};

const auto* const kCheck = ::testing::AddGlobalTestEnvironment(new SchemaCheck);

// The schema is strict: a document that differs from what show --json prints
// in a type, a member or a raw control character fails.
TEST(Schema, RefusesADocumentUnlikeTheProgramsOwn) {
  if (kNoValidator) GTEST_SKIP() << "no python3-jsonschema for the Windows build";
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  const auto shown = nlohmann::json::parse(RunIn(files, {"show", "--json", "demo.svg"}).out);
  const char* const patches[] = {
      R"([{"op": "replace", "path": "/blocks/stats/level", "value": "7"}])",
      R"([{"op": "replace", "path": "/blocks/background/race", "value": "Centaur"}])",
      R"([{"op": "remove", "path": "/equipment/items/0/read_only"}])",
      R"([{"op": "add", "path": "/equipment/items/0/colour", "value": "red"}])",
      R"([{"op": "replace", "path": "/equipment/items/0/name", "value": "a\u001bb"}])",
      R"([{"op": "replace", "path": "/name", "value": "a\u0085b"}])",
      R"([{"op": "remove", "path": "/skills/values/alchemy"}])",
      R"([{"op": "replace", "path": "/format", "value": 2}])",
  };
  std::vector<PrintedDocument> documents;
  for (const char* patch : patches)
    documents.push_back({"show", patch, shown.patch(nlohmann::json::parse(patch)).dump()});
  std::string report;
  EXPECT_EQ(Validate(documents, report), 1);
  for (const char* patch : patches)
    EXPECT_NE(report.find(std::string(patch) + ": at /"), std::string::npos) << patch << report;
}

}  // namespace
}  // namespace karvel::cli::testing
