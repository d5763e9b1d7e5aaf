// The access number in the module's INI file: written when missing or blank, an
// integrator's value and the file's other lines kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/directory/AccessNumber.h"

namespace pthost {
namespace {

namespace fs = std::filesystem;

class AccessNumberTest : public ::testing::Test {
protected:
  // The process id in the name keeps test programs running at the same time out of each other's
  // INI files.
  AccessNumberTest() : folder_(fs::temp_directory_path() / ("pt-host-ini-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  ~AccessNumberTest() override { fs::remove_all(folder_); }

  std::string Module() const { return (folder_ / "pt_Dorvan.so").string(); }
  void WriteIni(const std::string& text) const {
    // Binary mode here and in Ini() leaves each \r\n as it stands, so the tests compare exact
    // bytes. The temporary stream is closed by the end of the statement, before the code under
    // test opens the file.
    std::ofstream(folder_ / "pt_Dorvan.ini", std::ios::binary) << text;
  }
  std::string Ini() const {
    std::ifstream in(folder_ / "pt_Dorvan.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

TEST_F(AccessNumberTest, WritesTheNumberWhenTheFileIsMissing) {
  EXPECT_EQ(EnsureAccessNumber(Module(), "88001002030"), "88001002030");
  // The INI file sits beside the module under the same stem, and its section is the module's file
  // name, extension included.
  EXPECT_EQ(Ini(), "[pt_Dorvan.so]\r\nDorvanPhone=88001002030\r\n");
}

TEST_F(AccessNumberTest, FillsABlankKeyAndKeepsTheOtherLines) {
  // A value of three spaces counts as blank and is replaced in place, between its neighbours.
  WriteIni("[Other]\r\nKey=1\r\n[pt_Dorvan.so]\r\nDorvanPhone=   \r\nMore=2\r\n");
  EnsureAccessNumber(Module(), "88001002030");
  EXPECT_EQ(Ini(), "[Other]\r\nKey=1\r\n[pt_Dorvan.so]\r\nDorvanPhone=88001002030\r\nMore=2\r\n");
}

TEST_F(AccessNumberTest, AddsTheKeyToItsSectionOnly) {
  // The same key under [Other] does not count as present, and the new line goes to the end of its
  // own section.
  WriteIni("[pt_Dorvan.so]\r\nMore=2\r\n[Other]\r\nDorvanPhone=elsewhere\r\n");
  EnsureAccessNumber(Module(), "88001002030");
  EXPECT_EQ(Ini(),
            "[pt_Dorvan.so]\r\nMore=2\r\nDorvanPhone=88001002030\r\n[Other]\r\nDorvanPhone=elsewhere\r\n");
}

TEST_F(AccessNumberTest, KeepsAnIntegratorsNumber) {
  const std::string text = "[pt_Dorvan.so]\r\nDorvanPhone=84950001122\r\n";
  WriteIni(text);
  // The returned number is the one in the file, not the one passed in.
  EXPECT_EQ(EnsureAccessNumber(Module(), "88001002030"), "84950001122");
  EXPECT_EQ(Ini(), text);
}

} // namespace
} // namespace pthost
