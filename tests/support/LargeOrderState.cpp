/*
 * Builds a large saved order as one string, joining fixed key=value lines with two generated
 * lists, the history under "H." and the notes under "17.". A generated list opens with its Count
 * line, followed by items numbered from 0, so the count and the loops must change together.
 * Nothing depends on the clock or other outside input, so repeated calls give the same text.
 */
#include "support/LargeOrderState.h"

namespace pt::test {

namespace {

constexpr int kHours = 7;
constexpr int kEntriesPerHour = 30;
constexpr int kNoteLines = 20;

std::string Line(const std::string& key, const std::string& value) { return key + "=" + value + "\r\n"; }

// 0 to 99 as two digits.
std::string TwoDigits(int value) {
  // Higher digits are dropped (123 would give "23"), and a negative value would not give digits.
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

} // namespace

std::string LargeOrderStateText() {
  std::string text = "0=131079\r\n1=4711\r\n2=20240130081500\r\n3=20240131100000\r\n50=20240131100500\r\n"
                     "99.-1=2\r\n99.-10=21\r\n99.-11=-1\r\n99.-12=18991230000000\r\n14=600\r\n";
  // Each hour adds one heading to its 30 entries: 7 * 31 = 217 items, numbered 0 to 216.
  text += Line("H.Count", std::to_string(kHours * (kEntriesPerHour + 1)));
  // Runs on across the hours, because headings and entries share one numbering.
  int item = 0;
  for (int hour = 0; hour < kHours; ++hour) {
    text += Line("H." + std::to_string(item++), "H20240131" + TwoDigits(9 + hour));
    // The last entry, 29, gives "I5829", so both numbers stay within two digits.
    for (int entry = 0; entry < kEntriesPerHour; ++entry)
      text += Line("H." + std::to_string(item++), "I" + TwoDigits(entry * 2) + TwoDigits(entry) +
                                                      "Присоединен вызов [Канал=3,АОН=8495123" +
                                                      TwoDigits(entry) + "67]");
  }
  text += "4=2\r\n5=Москва\r\n6=495\r\n7=1234567,7654321\r\n8=Иванов И.И.\r\n9=ул. Ленина, 1\r\n"
          "12=3334455\r\n13=Петров П.П.\r\n15=Отметка1\r\n16=Срочный,Уведомление\r\n";
  text += Line("17.Count", std::to_string(kNoteLines));
  // Keys count from 0 but the note texts from 1: "17.0" holds note 1.
  for (int note = 0; note < kNoteLines; ++note)
    text += Line("17." + std::to_string(note), "Строка заметки оператора номер " + std::to_string(note + 1));
  text += "18=3334455\r\n19=84951234567\r\n20=20240131094000\r\n21=20240131094507\r\n22=307\r\n"
          "23=12.50000\r\n24=2.25000\r\n25=10.25000\r\n26=14\r\n27=ЦЕНТР\r\n30=42\r\n99.0=1\r\n99.-5=810\r\n"
          "99.-6=РУБ\r\nF.Count=2\r\nF.0=Account_Status=АКТИВЕН\r\nF.1=Account_Summ=12.50\r\n61=Срочный\r\n"
          "62=7\r\n63=7\r\n99.1=12345678\r\n99.2=доп\r\n";
  return text;
}

} // namespace pt::test
