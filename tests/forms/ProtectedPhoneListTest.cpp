// The phone lists that protect numbers already dialled: key sequences on a read-only field.

#include "forms/qt/ProtectedPhoneList.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "forms/qt/QtRuntime.h"

namespace pt::test {
namespace {

QString Utf(const char* text) { return QString::fromUtf8(text); }

// Each case starts from a new field holding "123" and enters it by focus, which makes the text
// "123,". That first comma is the border: what stands up to it is protected, and only what is
// typed after it can be erased.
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
  // The flag tells whether a key changed the field, not whether the text differs in the end: 5
  // then Backspace goes "123," to "123,5" and back to "123,", yet leaves it modified. Refused keys
  // leave it false, and so does the comma added on entry.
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
    // QLineEdit ignores typing while read-only, so a digit that appears here was put in by the
    // guard.
    edit.setReadOnly(true);
    tProtectedPhoneEdit guard(edit);
    edit.show();
    edit.setFocus();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &focusIn);
    QApplication::processEvents();
    // Every expected text builds on this comma, so a failure here ends the whole test, not just
    // the case.
    ASSERT_EQ(edit.text(), Utf("123,"));
    for (const Key& key : c.keys) {
      QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, Utf(key.text));
      QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.text(), Utf(c.expected));
    EXPECT_EQ(edit.isModified(), c.modified);
  }
}

// The text goes from "123," to "123,5", and focus then returns for window and popup reasons. If
// such a return counted as a new entry, the 5 would fall under protection and Backspace could not
// restore "123,".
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

} // namespace
} // namespace pt::test
