// At the end of each test process, every JSON document the command line
// printed in its tests is checked against doc/karvel16-cli.schema.json by a
// real validator (python3-jsonschema).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CliRun.h"

namespace karvel::cli::testing {
namespace {

class SchemaCheck : public ::testing::Environment {
 public:
  void TearDown() override {
    const auto& documents = PrintedDocuments();
    if (documents.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const PrintedDocument& d : documents)
      list.push_back({{"kind", d.kind}, {"what", d.what}, {"text", d.text}});
    TempDir dir;
    const auto listFile = dir / "documents.json";
    std::ofstream(listFile) << list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto report = dir / "report.txt";
    const std::string command = std::string("'") + KARVEL16_PYTHON + "' '" + KARVEL16_SOURCE_DIR +
                                "/tests/cli/validate-json.py' '" + KARVEL16_SOURCE_DIR +
                                "/doc/karvel16-cli.schema.json' '" + listFile.string() + "' >'" +
                                report.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const auto bytes = ReadBytes(report);
    EXPECT_EQ(status, 0) << documents.size() << " documents; the validator said:\n"
                         << std::string(bytes.begin(), bytes.end());
  }
};

const auto* const kCheck = ::testing::AddGlobalTestEnvironment(new SchemaCheck);

}  // namespace
}  // namespace karvel::cli::testing
