/*
 * Tests how the template of the account text is found. ChooseInfoTemplate prefers a ".nfo" file
 * beside the module, then a resource embedded under the module's name and a screen width class,
 * and last the caller's built-in text. Files and resources hold Windows-1251 and come back as
 * UTF-8. File contents are cached between questions, so the last test changes the file on disk and
 * checks that each change is noticed.
 */
#include "order/AccountInfoTemplates.h"

#include "order/AccountInfoResources.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pt {
namespace {

// Returned exactly as passed in, without the closing CR LF that a template loaded from a file
// receives.
constexpr const char* kBuiltIn = "<body>built-in %Account_Summ</body>";

TEST(AccountInfoTemplates, ScreenWidthSuffix) {
  // The steps are at 1024 and 1280. A width between them takes the lower class, and anything below
  // 1024, even 0, counts as 800.
  const std::pair<int, const char*> cases[] = {{0, "_800"},     {800, "_800"},   {1023, "_800"},
                                               {1024, "_1024"}, {1279, "_1024"}, {1280, "_1280"},
                                               {1920, "_1280"}};
  for (const auto& [width, suffix] : cases)
    EXPECT_EQ(ScreenWidthSuffix(width), suffix) << width;
}

TEST(AccountInfoTemplates, ResourceNameComesFromTheModuleFileName) {
  EXPECT_EQ(InfoTemplateResourceName("/opt/host/" PT_MODULE_FILE_NAME), "pt_Dorvan_nfo");
  // The extension is cut off and the remaining dot becomes "_": "pt.Card.so" gives "pt_Card_nfo".
  // A dot in the folder name plays no part.
  EXPECT_EQ(InfoTemplateResourceName("/opt/host.d/pt.Card.so"), "pt_Card_nfo");
  EXPECT_EQ(InfoTemplateResourceName("/opt/host/module"), "module_nfo");
}

TEST(AccountInfoTemplates, ScreenWidthComesFromTheInstalledProvider) {
  // 1024 is the answer while no provider is installed.
  EXPECT_EQ(ScreenWidth(), 1024);
  SetScreenWidthProvider([] { return 1366; });
  EXPECT_EQ(ScreenWidth(), 1366);
  // The provider is shared by the whole process. An empty one brings the default back, so later
  // tests are not affected.
  SetScreenWidthProvider({});
  EXPECT_EQ(ScreenWidth(), 1024);
}

TEST(AccountInfoTemplates, EveryWidthCarriesTheSameTemplatesDifferingInFontSize) {
  // The font size does not grow steadily with the width: 1280 uses 15px, less than the 16px of
  // 1024.
  const std::pair<const char*, const char*> widths[] = {{"TEMPLATE_HTML_800", "font-size: 13px"},
                                                        {"TEMPLATE_HTML_1024", "font-size: 16px"},
                                                        {"TEMPLATE_HTML_1280", "font-size: 15px"}};
  for (const char* name : {"PT_CARD_NFO", "PT_ORDER_NFO", "pt_pincode_nfo"}) {
    for (const auto& [type, fontSize] : widths) {
      const auto resource = FindEmbeddedResource(type, name);
      ASSERT_TRUE(resource) << type << "/" << name;
      EXPECT_NE(resource->find(fontSize), std::string_view::npos) << type << "/" << name;
      EXPECT_NE(resource->find("#FFFFC0"), std::string_view::npos);
      EXPECT_NE(resource->find("oncontextmenu"), std::string_view::npos);
    }
  }
  // No template is embedded under this module's own name; the tests of the built-in fallback
  // depend on that.
  EXPECT_FALSE(FindEmbeddedResource("TEMPLATE_HTML_800", "pt_Dorvan_nfo"));
  EXPECT_FALSE(FindEmbeddedResource("TEMPLATE_HTML_640", "PT_CARD_NFO"));
}

class InfoTemplateChoice : public testing::Test {
protected:
  // A module named after an embedded template, beside which a ".nfo" file may be put.
  std::string Module(const char* fileName) const { return folder / fileName; }
  void PutNfo(const char* fileName, const std::string& bytes) const {
    test::WriteFileBytes(folder / fileName, bytes);
  }

  // A module path of exactly `length` characters: folders of padding, then the module file.
  std::string ModuleOfLength(size_t length) const {
    const std::string file = PT_MODULE_FILE_NAME;
    std::string path = folder.Path();
    // The length must be at least that of the folder path plus the file name, because this
    // subtraction is unsigned.
    size_t remaining = length - path.size() - file.size();
    while (remaining > 1) {
      // Each folder takes its name and a "/"; never leave a single character over.
      size_t name = remaining - 1;
      // With 202 characters left, a name of 200 and its "/" would leave one character, too few for
      // another folder. Taking 150 leaves 51, which a last name of 50 and its "/" fill exactly.
      if (name > 200)
        name = remaining - 201 >= 2 ? 200 : 150;
      path += std::string(name, 'd') + "/";
      remaining -= name + 1;
    }
    // Through the plug-in's own file calls: the standard library's stop at 260 characters on
    // Windows.
    CreateFolders(path);
    return path + file;
  }

  test::TempFolder folder;
};

TEST_F(InfoTemplateChoice, TheEmbeddedTemplateFollowsTheScreenWidth) {
  // Only the path is made up and no module file is created: the choice works from the name alone.
  const std::string module = Module("PT_CARD" PT_LIBRARY_SUFFIX);
  EXPECT_NE(ChooseInfoTemplate(module, 1023, kBuiltIn).find("font-size: 13px"), std::string::npos);
  EXPECT_NE(ChooseInfoTemplate(module, 1024, kBuiltIn).find("font-size: 16px"), std::string::npos);
  EXPECT_NE(ChooseInfoTemplate(module, 1279, kBuiltIn).find("font-size: 16px"), std::string::npos);
  EXPECT_NE(ChooseInfoTemplate(module, 1280, kBuiltIn).find("font-size: 15px"), std::string::npos);
  // The resource is Windows-1251; the template comes back as UTF-8.
  EXPECT_NE(ChooseInfoTemplate(module, 1024, kBuiltIn).find("На счете"), std::string::npos);
}

TEST_F(InfoTemplateChoice, AFileBesideTheModuleComesFirst) {
  // Mixed line ends are deliberate: CR LF, a lone LF and a missing last line end all come back as
  // CR LF.
  PutNfo("PT_CARD.nfo", "<p>\xD1\xF7\xE5\xF2 %Account_Summ\r\nline two\nlast"); // "Счет" in Windows-1251
  EXPECT_EQ(ChooseInfoTemplate(Module("PT_CARD" PT_LIBRARY_SUFFIX), 1024, kBuiltIn),
            "<p>Счет %Account_Summ\r\nline two\r\nlast\r\n");
}

TEST_F(InfoTemplateChoice, TheFileNamedAfterThisPlugInIsFound) {
  PutNfo("pt_Dorvan.nfo", "<p>%Account_Summ</p>");
  EXPECT_EQ(ChooseInfoTemplate(Module(PT_MODULE_FILE_NAME), 1280, kBuiltIn), "<p>%Account_Summ</p>\r\n");
}

TEST_F(InfoTemplateChoice, WithoutFileOrResourceTheBuiltInOneIsUsed) {
  EXPECT_EQ(ChooseInfoTemplate(Module(PT_MODULE_FILE_NAME), 1024, kBuiltIn), kBuiltIn);
  // LoadInfoTemplate reports "nothing found" as an empty text, which ChooseInfoTemplate turns into
  // the built-in one.
  EXPECT_EQ(LoadInfoTemplate(Module(PT_MODULE_FILE_NAME), 1024), "");
  // A module path that cannot be told.
  EXPECT_EQ(ChooseInfoTemplate("", 1024, kBuiltIn), kBuiltIn);
}

TEST_F(InfoTemplateChoice, AModulePathBeyond520CharactersNamesNoTemplate) {
  // The file exists in both cases. At 521 characters the path itself is refused, so the built-in
  // text comes back although a file lies beside the module.
  for (const auto& [length, expected] :
       {std::pair<size_t, const char*>{520, "<p>file</p>\r\n"}, {521, kBuiltIn}}) {
    const std::string module = ModuleOfLength(length);
    ASSERT_EQ(module.size(), length);
    WriteWholeFile(ChangeFileExt(module, ".nfo"), "<p>file</p>");
    EXPECT_EQ(ChooseInfoTemplate(module, 1024, kBuiltIn), expected) << length;
  }
}

TEST_F(InfoTemplateChoice, ABlankFileGivesTheBuiltInOneRatherThanTheResource) {
  PutNfo("PT_CARD.nfo", " \r\n\t\r\n");
  // A blank file still counts as found, so the embedded PT_CARD template is passed over; its empty
  // content then gives way to the built-in text.
  EXPECT_EQ(ChooseInfoTemplate(Module("PT_CARD" PT_LIBRARY_SUFFIX), 1024, kBuiltIn), kBuiltIn);
}

// Every class level of every blank asks for its template: the file is read once per version
// on disk, and a change, a new file or a removed one is noticed at the next question.
TEST_F(InfoTemplateChoice, TheFileIsReadOncePerVersionOnDisk) {
  const std::string module = Module("PT_CARD" PT_LIBRARY_SUFFIX);
  // Asked once before the file exists, so that the next question shows that its absence was not
  // remembered for good.
  EXPECT_NE(ChooseInfoTemplate(module, 1024, kBuiltIn).find("font-size: 16px"), std::string::npos);
  PutNfo("PT_CARD.nfo", "<p>first</p>");
  EXPECT_EQ(ChooseInfoTemplate(module, 1024, kBuiltIn), "<p>first</p>\r\n");
  // An unchanged count after four more questions shows that the text came from memory. The widths
  // vary because a file serves all of them alike.
  const uint64_t calls = FileCallCount();
  for (int width : {1024, 1024, 800, 1280})
    EXPECT_EQ(ChooseInfoTemplate(module, width, kBuiltIn), "<p>first</p>\r\n");
  EXPECT_EQ(FileCallCount(), calls);
  // The new text also differs in length, so the change does not rest on the file time alone.
  PutNfo("PT_CARD.nfo", "<p>second version</p>");
  EXPECT_EQ(ChooseInfoTemplate(module, 1024, kBuiltIn), "<p>second version</p>\r\n");
  std::filesystem::remove(folder / "PT_CARD.nfo");
  // Once the file is gone the embedded template returns, not the remembered text and not the
  // built-in one.
  EXPECT_NE(ChooseInfoTemplate(module, 1024, kBuiltIn).find("font-size: 16px"), std::string::npos);
}

} // namespace
} // namespace pt
