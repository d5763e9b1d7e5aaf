#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "order/DorvanPhone.h"
#include "platform/TempFolder.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

class DorvanPhoneTest : public ::testing::Test {
protected:
  void WriteIni(const std::string &text) {
    std::ofstream(folder_ / "pt_Dorvan.ini", std::ios::binary) << ToAnsi(text);
  }
  std::string IniText() const { return FromAnsi(ReadFileBytes(folder_ / "pt_Dorvan.ini")); }
  std::string ModulePath() const { return folder_ / "pt_Dorvan.so"; }

  TempFolder folder_;
};

TEST_F(DorvanPhoneTest, ReadsTheKeyOfTheSectionNamedAfterTheModule) {
  WriteIni("[other]\r\nDorvanPhone=111\r\n[pt_Dorvan.so]\r\ndorvanphone= 0800123 \r\n");
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "0800123");
  EXPECT_EQ(IniText(), "[other]\r\nDorvanPhone=111\r\n[pt_Dorvan.so]\r\ndorvanphone= 0800123 \r\n");
}

TEST_F(DorvanPhoneTest, AKeyOfBlanksIsRewrittenEmpty) {
  WriteIni("[pt_Dorvan.so]\r\nDorvanPhone=   \r\n");
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "");
  EXPECT_EQ(IniText(), "[pt_Dorvan.so]\r\nDorvanPhone=\r\n");
}

TEST_F(DorvanPhoneTest, AMissingFileIsCreatedWithTheEmptyKey) {
  EXPECT_EQ(ReadDorvanPhone(ModulePath()), "");
  EXPECT_NE(IniText().find("[pt_Dorvan.so]"), std::string::npos);
  EXPECT_NE(IniText().find("DorvanPhone="), std::string::npos);
}

TEST_F(DorvanPhoneTest, FailuresGiveNoNumber) {
  EXPECT_EQ(ReadDorvanPhone(""), "");
  EXPECT_EQ(ReadDorvanPhone(folder_ / "missing/pt_Dorvan.so"), "");
  EXPECT_EQ(ReadDorvanPhone(folder_ / std::string(1100, 'x')), "");
}

} // namespace
} // namespace pt::test
