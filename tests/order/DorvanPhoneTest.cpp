/*
 * Checks which number ReadDorvanPhone takes from pt_Dorvan.ini beside the given module path, and
 * what it leaves on disk. Reading can also write, so the tests compare the file's text after the
 * call as well as the result. A missing file or a key of blanks ends up as an empty key, while a
 * file with a number stays untouched. The last test counts file calls to show that an unchanged
 * file is not opened again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "order/DorvanPhone.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

class DorvanPhoneTest : public ::testing::Test {
protected:
  // Binary mode keeps each line end exactly as given, so IniText can be compared character by
  // character.
  void WriteIni(const std::string& text) {
    std::ofstream(folder_ / "pt_Dorvan.ini", std::ios::binary) << ToAnsi(text);
  }
  std::string IniText() const { return FromAnsi(ReadFileBytes(folder_ / "pt_Dorvan.ini")); }
  // No module is placed at this path; its folder locates the ini file and its file name gives the
  // section.
  std::string ModulePath() const { return folder_ / PT_MODULE_FILE_NAME; }

  TempFolder folder_;
};

TEST_F(DorvanPhoneTest, ReadsTheKeyOfTheSectionNamedAfterTheModule) {
  // The other section comes first with the same key, so a search that ignored sections would
  // return 111. The key also differs in case and its value has blanks around it, which are trimmed
  // from the result but kept in the file.
  WriteIni("[other]\r\nDorvanPhone=111\r\n[" PT_MODULE_FILE_NAME "]\r\ndorvanphone= 0800123 \r\n");
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "0800123");
  EXPECT_EQ(IniText(),
            "[other]\r\nDorvanPhone=111\r\n[" PT_MODULE_FILE_NAME "]\r\ndorvanphone= 0800123 \r\n");
}

TEST_F(DorvanPhoneTest, AKeyOfBlanksIsRewrittenEmpty) {
  WriteIni("[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=   \r\n");
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "");
  EXPECT_EQ(IniText(), "[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=\r\n");
}

TEST_F(DorvanPhoneTest, AMissingFileIsCreatedWithTheEmptyKey) {
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "");
  EXPECT_NE(IniText().find("[" PT_MODULE_FILE_NAME "]"), std::string::npos);
  EXPECT_NE(IniText().find("DorvanPhone="), std::string::npos);
}

TEST_F(DorvanPhoneTest, FailuresGiveNoNumber) {
  // An empty path, a folder that does not exist and an overlong name all give an empty string.
  EXPECT_EQ(ReadDorvanPhone(""), "");
  EXPECT_EQ(ReadDorvanPhone(folder_ / "missing/" PT_MODULE_FILE_NAME), "");
  EXPECT_EQ(ReadDorvanPhone(folder_ / std::string(1100, 'x')), "");
}

// Every blank reads the number: the file is read once per version on disk, an empty key is
// written back once, and the operator's new number is read at the next question.
TEST_F(DorvanPhoneTest, TheFileIsReadAndTheEmptyKeyWrittenOncePerVersion) {
  WriteIni("[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=   \r\n");
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "");
  // Taken after the first read, which has already rewritten the key, so the three repeats below
  // must add no file call at all.
  const uint64_t calls = FileCallCount();
  for (int blank = 0; blank < 3; ++blank)
    EXPECT_EQ(ReadDorvanPhone(ModulePath()), "");
  EXPECT_EQ(FileCallCount(), calls);
  EXPECT_EQ(IniText(), "[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=\r\n");
  WriteIni("[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=88001002030\r\n");
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "88001002030");
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "88001002030");
  EXPECT_EQ(IniText(), "[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=88001002030\r\n");
}

} // namespace
} // namespace pt::test
