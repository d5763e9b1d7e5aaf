/*
 * Exercises reading and writing of INI files on real files in a temporary folder. Reading tests
 * write raw bytes and query them through IniFile; writing tests go the other way and compare the
 * bytes left on disk, so line ends, encoding and untouched lines all count. Each test gets its own
 * folder, which is removed afterwards.
 */
#include "rtl/IniFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "rtl/Codec.h"

namespace pt {
namespace {

class IniFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel out of each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("pt_rtl_ini_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left, since the
    // missing-file test needs an empty folder.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path File() const { return folder_ / "pt_Dorvan.ini"; }

  void WriteBytes(const std::string& bytes) const {
    // Binary mode stops the stream from translating line ends, so the CR LF pairs reach the disk
    // exactly as written in the test.
    std::ofstream out(File(), std::ios::binary);
    out << bytes;
  }
  std::string ReadBytes() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
};

TEST_F(IniFileTest, ReadingFollowsTheProfileRules) {
  WriteBytes(ToAnsi("top=ignored\r\n"
                    "[pt_Dorvan.so]\r\n"
                    "  DorvanPhone =  8 800 100-20-30  \r\n"
                    "dorvanphone=second\r\n"
                    "Quoted=\"  padded  \"\r\n"
                    "Single='x'\r\n"
                    "Empty=\r\n"
                    "Name=Тула\n"
                    "[ Debug ]\r\n"
                    "pt_Dorvan.so=1\r\n"
                    "Hex=0x1F\r\n"
                    "Bad=12a\r\n"
                    "[PT_DORVAN.SO]\r\n"
                    "Later=never\r\n"));
  const IniFile ini(File());
  // Section and key names match in any case, and the first of two equal keys wins, so "second" is
  // not returned.
  EXPECT_EQ(ini.ReadString("PT_dorvan.so", "DORVANPHONE", "-"), "8 800 100-20-30");
  EXPECT_EQ(ini.ReadString("pt_Dorvan.so", "Quoted", "-"), "  padded  ");
  EXPECT_EQ(ini.ReadString("pt_Dorvan.so", "Single", "-"), "x");
  EXPECT_EQ(ini.ReadString("pt_Dorvan.so", "Empty", "-"), "");
  EXPECT_EQ(ini.ReadString("pt_Dorvan.so", "Name", "-"), "Тула");
  EXPECT_EQ(ini.ReadString("pt_Dorvan.so", "Later", "-"), "-"); // only the first such section counts
  EXPECT_EQ(ini.ReadString("pt_Dorvan.so", "top", "-"), "-");
  EXPECT_EQ(ini.ReadString("Nowhere", "x", "dflt"), "dflt");
  // The header is written "[ Debug ]"; the blanks inside the brackets do not belong to the name.
  EXPECT_EQ(ini.ReadInteger("debug", "PT_DORVAN.SO", 0), 1);
  EXPECT_EQ(ini.ReadInteger("Debug", "Hex", 0), 31);
  // "12a" is not read as 12: a value that is not wholly a number gives the default.
  EXPECT_EQ(ini.ReadInteger("Debug", "Bad", -5), -5);
  EXPECT_EQ(ini.ReadInteger("Debug", "Missing", 7), 7);
  EXPECT_TRUE(ini.SectionExists("DEBUG"));
  EXPECT_FALSE(ini.SectionExists("Other"));
  EXPECT_TRUE(ini.ValueExists("pt_dorvan.so", "empty"));
  EXPECT_FALSE(ini.ValueExists("pt_dorvan.so", "nothing"));
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsCreatedOnWrite) {
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
  ini.WriteString("Секция", "Ключ", "Значение");
  EXPECT_EQ(ReadBytes(), ToAnsi("[Секция]\r\nКлюч=Значение\r\n"));
  // The same object sees its own write without being opened again.
  EXPECT_EQ(ini.ReadString("секция", "КЛЮЧ", ""), "Значение");
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine) {
  WriteBytes("; comment\r\n[A]\r\nx=1\r\nKey = old\r\n\r\n[B]\r\ny=2\r\n");
  IniFile ini(File());
  // The line keeps the file's spelling "Key" rather than the caller's "KEY", but loses the blanks
  // around the equals sign.
  ini.WriteString("a", "KEY", "new");
  // A new key goes after the section's last filled line, ahead of the blank line that separates it
  // from [B].
  ini.WriteString("A", "added", "3");
  ini.WriteInteger("C", "n", -4);
  EXPECT_EQ(ReadBytes(),
            "; comment\r\n[A]\r\nx=1\r\nKey=new\r\nadded=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nn=-4\r\n");
  EXPECT_EQ(ini.ReadInteger("c", "N", 0), -4);
}

TEST_F(IniFileTest, UnwritableFileRaises) {
  // Creating the object over a path that does not exist is fine; only the write fails, because the
  // parent folder is missing.
  IniFile ini(folder_ / "missing_folder" / "x.ini");
  EXPECT_THROW(ini.WriteString("S", "K", "V"), std::runtime_error);
}

} // namespace
} // namespace pt
