/*
 * The reference host's demo directory as plain rows: settlements with their tariffs,
 * subscribers, services and notes. The host seeds its store from them; our own Windows hosts,
 * written in C, answer the plug-in's directory requests from the same rows. UTF-8 texts.
 */
#ifndef PT_HOST_CORE_STORE_DEMO_ROWS_H
#define PT_HOST_CORE_STORE_DEMO_ROWS_H

#include <stdint.h>

// Holds constant demo rows that both C and C++ code can include. The rows refer to each other by
// value: a subscriber names its settlement by code and an account its currency by id, so a new row
// has to use a key that the other table holds. The arrays have no end marker, so a reader takes
// the row count from the array itself. The seeding functions in Schema.cpp copy the rows into the
// database, where one settlement row feeds both the directory and the tariffs.
typedef struct tDemoSettlementRow {
  const char* code;
  const char* names;
  // Counted in 1/10000 of the currency unit: 60000 for code 495 is 6.00 a minute. The night price
  // is not stored here; the seed takes half of this.
  int64_t dayPrice; // per minute
  // Tariff step in seconds. Code 843 has 30, 4872 has 6 and 862 has 1, so the demo also covers
  // steps other than a full minute.
  int step;
  int freeSeconds;
} tDemoSettlementRow;

// Real long-distance codes; prices are the demo's own.
static const tDemoSettlementRow kDemoSettlements[] = {
    {"495", "Москва,\"Москва г.\"", 60000, 60, 0},
    {"812", "Санкт-Петербург,Ленинград,С.-Петербург", 80000, 60, 0},
    {"383", "Новосибирск", 120000, 60, 0},
    {"343", "Екатеринбург,Свердловск", 100000, 60, 0},
    {"843", "Казань", 90000, 30, 0},
    {"831", "\"Нижний Новгород\",Горький", 85000, 60, 0},
    {"846", "Самара,Куйбышев", 90000, 60, 0},
    {"3812", "Омск", 120000, 60, 0},
    {"863", "Ростов-на-Дону,Ростов", 95000, 60, 0},
    {"347", "Уфа", 100000, 60, 0},
    {"391", "Красноярск", 130000, 60, 0},
    {"342", "Пермь,Молотов", 100000, 60, 0},
    {"473", "Воронеж", 80000, 60, 0},
    {"8442", "Волгоград,Сталинград", 95000, 60, 0},
    {"861", "Краснодар,Екатеринодар", 95000, 60, 0},
    {"8452", "Саратов", 90000, 60, 0},
    {"3452", "Тюмень", 110000, 60, 0},
    {"3412", "Ижевск,Устинов", 100000, 60, 0},
    {"3852", "Барнаул", 120000, 60, 0},
    {"3952", "Иркутск", 140000, 60, 0},
    {"8422", "Ульяновск,Симбирск", 90000, 60, 0},
    {"4212", "Хабаровск", 160000, 60, 0},
    {"4852", "Ярославль", 70000, 60, 0},
    {"423", "Владивосток", 160000, 60, 0},
    {"3822", "Томск", 120000, 60, 0},
    {"3532", "Оренбург,Чкалов", 100000, 60, 0},
    {"3842", "Кемерово,Щегловск", 120000, 60, 0},
    {"4912", "Рязань", 70000, 60, 0},
    {"8512", "Астрахань", 95000, 60, 0},
    {"8412", "Пенза", 85000, 60, 0},
    {"4742", "Липецк", 75000, 60, 0},
    {"4872", "Тула", 65000, 6, 0},
    {"8332", "Киров,Вятка", 90000, 60, 0},
    {"4012", "Калининград,Кёнигсберг", 90000, 60, 0},
    {"8152", "Мурманск", 110000, 60, 0},
    {"8182", "Архангельск", 105000, 60, 0},
    {"862", "Сочи", 95000, 1, 3},
};

// The code must occur in kDemoSettlements: the seeding insert selects the settlement by it, so an
// unknown code adds no subscriber and raises no error.
typedef struct tDemoSubscriberRow {
  const char* code;
  const char* phone;
  const char* name;
  const char* street;
  // A missing address part is an empty text, not a null pointer, because the column is NOT NULL;
  // the row for 5712233 has no house.
  const char* house;
  const char* flat;
} tDemoSubscriberRow;

static const tDemoSubscriberRow kDemoSubscribers[] = {
    {"495", "1234567", "Иванов Иван Иванович", "ул. Тверская", "7", "12"},
    {"495", "2223344", "Иванова Мария Петровна", "Ленинский пр.", "30", "5"},
    {"812", "3125566", "Смирнов Алексей", "Невский пр.", "28", ""},
    {"812", "5712233", "Кузнецова Ольга", "ул. Садовая", "", "3"},
    {"383", "2101010", "Попов Сергей", "Красный пр.", "18", "44"},
    {"343", "3711122", "Васильев Дмитрий", "ул. Малышева", "51", "7"},
    {"843", "2924455", "Гарипов Ринат", "ул. Баумана", "19", ""},
    {"862", "2645577", "Морозова Анна", "Курортный пр.", "75", "101"},
    {"4872", "3612211", "Волков Павел", "пр. Ленина", "2", "9"},
};

typedef struct tDemoServiceRow {
  int code;
  const char* name;
  int isNote;
  int priority;
  // The values 1, 2 and 4 each occur once, in 18, 1001 and 1002.
  int flags;
  int64_t price;
} tDemoServiceRow;

// Codes in the ranges the order blank offers: services 16 to 999, notes 1000 to 1999.
static const tDemoServiceRow kDemoServices[] = {
    {16, "Уведомление", 0, 0, 0, 15000}, {17, "Срочный", 0, 5, 0, 50000}, {18, "Личный", 0, 0, 1, 25000},
    {1000, "Не отвечает", 1, 0, 0, 0},   {1001, "Занято", 1, 0, 2, 0},    {1002, "Отказ", 1, 0, 4, 0},
};

typedef struct tDemoNamedRow {
  int id;
  const char* name;
} tDemoNamedRow;

static const tDemoNamedRow kDemoCurrencies[] = {{643, "Российский рубль"}, {840, "Доллар США"}};
static const tDemoNamedRow kDemoInputZones[] = {{1, "Город"}, {2, "Область"}, {3, "Межгород"}};

typedef struct tDemoAccountRow {
  const char* pin;
  const char* holder;
  int currency;
  // In the same 1/10000 units as the prices: 200000 is 20.00, which at the day price of code 495
  // covers three whole minutes (180000) but not a fourth.
  int64_t balance;
  int blocked;
} tDemoAccountRow;

// Enough money, almost none, blocked, and one in the second currency; "9999" is unknown.
static const tDemoAccountRow kDemoAccounts[] = {
    {"1111", "Петров Пётр Петрович", 643, 5000000, 0},
    {"2222", "Сидоров Семён", 643, 200000, 0},
    {"3333", "Блокированный счёт", 643, 1000000, 1},
    {"4444", "Smith John", 840, 1000000, 0},
};

#endif
