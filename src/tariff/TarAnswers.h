#pragma once
// Answers of the tariff session's questions. An error value that is absent
// means that no request was made and the caller's value stands.

#include <cstdint>
#include <optional>

namespace pt {

struct tTarSeconds {
  std::int32_t seconds = 0;
  std::optional<std::int32_t> error;
};

struct tTarCost {
  std::int64_t cost = 0; // money: 1/10000 of the currency unit
  std::optional<std::int32_t> error;
};

struct tTarAuthorization {
  bool ok = false;
  std::int32_t error = 0; // 0 when no request was made
};

} // namespace pt
