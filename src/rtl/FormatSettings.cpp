/*
 * Builds one shared set of Russian month and day names on first use and hands every caller the
 * same read-only object.
 */
#include "rtl/FormatSettings.h"

namespace pt {

const FormatSettings& DefaultFormatSettings() {
  // Never destroyed: the log still formats its last lines at exit.
  static const FormatSettings& settings = *new FormatSettings([] {
    // Separators, currency and date formats keep the struct's own initialisers; the name arrays
    // have none, so they are filled here.
    FormatSettings s;
    s.shortMonthNames = {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"};
    s.longMonthNames = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                        "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
    s.genitiveMonthNames = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                            "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    s.shortDayNames = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
    s.longDayNames = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};
    return s;
  }());
  return settings;
}

} // namespace pt
