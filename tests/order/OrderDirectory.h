#pragma once

// The host's settlement and subscriber directories as the order form's look-ups read them,
// for the tests of the look-ups on either side of the form.

#include <string>
#include <vector>

#include "order/OrderFixture.h"

#include <pt/plugin_api.h>

namespace pt::test {

// A row of the host's settlement directory: its full code and its names.
struct Settlement {
  std::string code;
  std::string names;
  std::string servicePhone;
};

// A row of the host's subscriber directory.
struct Subscriber {
  std::string phone, name, street, house, flat;
};

// The host's directory as the look-ups read it: by name every row given (the plug-in picks
// the matching names), by code the row with that full code.
class Directory {
public:
  explicit Directory(OrderHost& host) {
    host.AnswerRequest(PT_REQ_SETTLEMENTS, 0, [this](BlockView& record) {
      record.i32(181) == 1 ? FillByName(record) : FillByCode(record);
    });
    host.AnswerRequest(PT_REQ_SUBSCRIBERS, 0, [this](BlockView& record) { FillSubscribers(record); });
  }
  std::vector<Settlement> settlements;
  std::vector<Subscriber> subscribers;

private:
  void FillByName(BlockView& record) const {
    record.setI32(185, static_cast<int32_t>(settlements.size()));
    for (size_t i = 0; i < settlements.size(); ++i) {
      const uint32_t row = 193 + static_cast<uint32_t>(i) * 158;
      record.setFixedText(row + 4, 17, settlements[i].code);
      record.setFixedText(row + 25, 129, settlements[i].names);
    }
  }
  void FillByCode(BlockView& record) const {
    for (const Settlement& s : settlements) {
      if (record.fixedText(48, 16) == s.code) {
        record.setFixedText(193 + 25, 129, s.names);
        record.setFixedText(193 + 243, 81, s.servicePhone);
      }
    }
  }
  void FillSubscribers(BlockView& record) const {
    record.setI32(466, static_cast<int32_t>(subscribers.size()));
    for (size_t i = 0; i < subscribers.size(); ++i) {
      const uint32_t row = 474 + static_cast<uint32_t>(i) * 523;
      const Subscriber& s = subscribers[i];
      record.setFixedText(row + 4, 101, s.name);
      record.setFixedText(row + 109, 65, s.phone);
      record.setFixedText(row + 283, 101, s.street);
      record.setFixedText(row + 388, 11, s.house);
      record.setFixedText(row + 403, 11, s.flat);
    }
  }
};

inline const Settlement kTver{"84822", "Тверь,Калинин", "0822"};
// Names with blanks are quoted in the comma list.
inline const Settlement kMoscow{"8495", "Москва,\"Москва г.\"", "0495"};
inline const Settlement kMoscowRegion{"8496", "\"Московская областная территория\"", ""};

} // namespace pt::test
