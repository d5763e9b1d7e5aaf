#pragma once
// The order blank's memory of its tariff questions: the cost of a talk, the longest talk of one
// side, and the longest talk of both sides with the services. Each question is a plain struct
// that is its own key; an answer is kept with the tariff's reason, refusals included, until the
// blank forgets them all (a new account, input zone or ordered duration).
//
// The time of a question is its tariff minute (TariffMinute): a question repeated within that
// minute is the same question.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "rtl/DateTime.h"

namespace pt {

struct tCostAnswer {
  int64_t cost = 0;   // money: 1/10000 of the currency unit
  int32_t reason = 0; // the tariff's error code, 0 when none
};

struct tDurationAnswer {
  int32_t seconds = 0;
  int32_t reason = 0;
};

// A number or a code list as a question compares it: trimmed, letter case ignored.
class tKeyText {
public:
  tKeyText() = default;
  tKeyText(std::string_view text);
  tKeyText(const char* text) : tKeyText(std::string_view(text)) {}
  auto operator<=>(const tKeyText&) const = default;

private:
  std::string folded_;
};

struct tCostQuestion {
  using tAnswer = tCostAnswer;
  TDateTime minute = 0;
  int32_t seconds = 0;
  tKeyText number;
  tKeyText codes;
  int32_t sideFlag = 0; // 1 side A, 0 side B
  auto operator<=>(const tCostQuestion&) const = default;
};

struct tMaxDurationAQuestion {
  using tAnswer = tDurationAnswer;
  TDateTime minute = 0;
  tKeyText number;
  tKeyText codes;
  int32_t sideFlag = 0;
  auto operator<=>(const tMaxDurationAQuestion&) const = default;
};

struct tMaxDurationQuestion {
  using tAnswer = tDurationAnswer;
  TDateTime minute = 0;
  tKeyText bNumber;
  tKeyText codes;
  tKeyText aNumber;
  auto operator<=>(const tMaxDurationQuestion&) const = default;
};

class tTariffQueryCache {
public:
  // The kept answer of the query, or null.
  template <class Query> const typename Query::tAnswer* Find(const Query& query) const {
    const auto& answers = std::get<Answers<Query>>(answers_);
    const auto found = answers.find(query);
    return found == answers.end() ? nullptr : &found->second;
  }

  template <class Query> typename Query::tAnswer Store(const Query& query, typename Query::tAnswer answer) {
    std::get<Answers<Query>>(answers_).insert_or_assign(query, answer);
    return answer;
  }

  void Clear() {
    std::apply([](auto&... answers) { (answers.clear(), ...); }, answers_);
  }

private:
  template <class Query> using Answers = std::map<Query, typename Query::tAnswer>;

  std::tuple<Answers<tCostQuestion>, Answers<tMaxDurationAQuestion>, Answers<tMaxDurationQuestion>> answers_;
};

} // namespace pt
