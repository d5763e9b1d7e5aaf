// The phone lists that protect numbers already dialled: key sequences on a read-only field.

#include "forms/qt/ProtectedPhoneList.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "forms/qt/QtRuntime.h"

namespace pt::test {
namespace {

QString Utf(const char* text) { return QString::fromUtf8(text); }

TEST(PhoneListRules, EnteringProtectsTheListAndOpensItWithAComma) {
  struct Case {
    const char* text;
    const char* entered;
    int protectedLength;
  };
  const Case cases[] = {
      {"  1234 ", "1234,", 4},
      {"1234,5678,", "1234,5678,", 9},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    tPhoneListField field{Utf(c.text), 0, 0, 0, false};
    PhoneListRules::Enter(field);
    EXPECT_EQ(field.text, Utf(c.entered));
    EXPECT_EQ(field.protectedLength, c.protectedLength);
    EXPECT_EQ(field.selStart, field.text.size());
  }
}

TEST(ProtectedPhoneEdit, KeySequencesOnAReadOnlyList) {
  QtRuntime runtime;
  struct Key {
    Qt::Key key;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* expected;
    bool modified;
  };
  const Case cases[] = {
      {"type after the comma", {{Qt::Key_5, "5"}, {Qt::Key_6, "6"}}, "123,56", true},
      {"and Backspace it away", {{Qt::Key_5, "5"}, {Qt::Key_Backspace, "\b"}}, "123,", true},
      {"the comma cannot be deleted", {{Qt::Key_Backspace, "\b"}, {Qt::Key_Backspace, "\b"}}, "123,", false},
      {"Delete and arrows do nothing",
       {{Qt::Key_Left, ""}, {Qt::Key_Delete, ""}, {Qt::Key_Home, ""}},
       "123,",
       false},
      {"a protected digit cannot be deleted",
       {{Qt::Key_Left, ""}, {Qt::Key_Left, ""}, {Qt::Key_Backspace, "\b"}},
       "123,",
       false},
      {"letters of both alphabets and separators",
       {{Qt::Key_A, "a"}, {Qt::Key_unknown, "Ж"}, {Qt::Key_Minus, "-"}},
       "123,aЖ-",
       true},
      {"other characters are dropped", {{Qt::Key_Plus, "+"}, {Qt::Key_Slash, "/"}}, "123,", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit edit(Utf("123"));
    edit.setReadOnly(true);
    tProtectedPhoneEdit guard(edit);
    edit.show();
    edit.setFocus();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &focusIn);
    QApplication::processEvents();
    ASSERT_EQ(edit.text(), Utf("123,"));
    for (const Key& key : c.keys) {
      QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, Utf(key.text));
      QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.text(), Utf(c.expected));
    EXPECT_EQ(edit.isModified(), c.modified);
  }
}

TEST(ProtectedPhoneEdit, TheWindowComingBackLeavesANumberBeingTypedUnprotected) {
  QtRuntime runtime;
  QLineEdit edit(Utf("123"));
  edit.setReadOnly(true);
  tProtectedPhoneEdit guard(edit);
  edit.show();
  QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(&edit, &entered);
  QApplication::processEvents();
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, Utf("5"));
  QApplication::sendEvent(&edit, &five);
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent back(QEvent::FocusIn, reason);
    QApplication::sendEvent(&edit, &back);
    QApplication::processEvents();
  }
  QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, Utf("\b"));
  QApplication::sendEvent(&edit, &backspace);
  EXPECT_EQ(edit.text(), Utf("123,"));
}

TEST(PhoneListRules, TypingReplacesTheSelectionKeepingAtMostAHundredCharactersAfterIt) {
  tPhoneListField field{Utf("1,") + QString(150, u'9'), 2, 3, 1, false};
  PhoneListRules::Character(field, u'7');
  EXPECT_EQ(field.text, Utf("1,7") + QString(100, u'9'));
  EXPECT_EQ(field.selStart, 3);
  EXPECT_TRUE(field.modified);

  tPhoneListField atComma{Utf("12,"), 2, 0, 2, false};
  PhoneListRules::Character(atComma, u'5');
  EXPECT_EQ(atComma.text, Utf("12,")) << "only a blank or a comma right at the protected end";
  PhoneListRules::Character(atComma, u' ');
  EXPECT_EQ(atComma.text, Utf("12 ,"));
}

TEST(PhoneListRules, LeavingDropsOneTrailingCommaAndProtectsTheWholeText) {
  tPhoneListField field{Utf("123,45,,"), 8, 0, 3, true};
  EXPECT_TRUE(PhoneListRules::Leave(field));
  EXPECT_EQ(field.text, Utf("123,45,"));
  EXPECT_EQ(field.protectedLength, 7);
  tPhoneListField plain{Utf("123"), 3, 0, 3, false};
  EXPECT_FALSE(PhoneListRules::Leave(plain));
}

} // namespace
} // namespace pt::test
