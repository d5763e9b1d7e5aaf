/*
 * Creates the tariff cache only with a database key; otherwise it stays empty.
 */
#include "order/OrderBlankData.h"

namespace pt {

tOrderBlankData::tOrderBlankData(bool withDatabaseKey)
    : selection_(withDatabaseKey), account_(withDatabaseKey) {
  if (withDatabaseKey)
    tariffCache_.emplace();
}

} // namespace pt
