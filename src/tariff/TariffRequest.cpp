/*
 * Sends one record under the given database key and waits without a time limit; the view shares
 * the record's bytes, so answers arrive there.
 */
#include "tariff/TariffRequest.h"

#include "blank/RMTBlank.h"
#include "frame/RequestService.h"

#include <pt/plugin_api.h>

namespace pt {

tTariffOutcome SendTariffRequest(const tDatabaseKey& key, std::int32_t number, tTariffRecord& record) {
  BlockView view = record.view();
  tTariffOutcome outcome;
  outcome.result = RequestService(number, &view, PT_REQUEST_WAIT_FOREVER, key.high, key.low, &outcome.error);
  return outcome;
}

} // namespace pt
