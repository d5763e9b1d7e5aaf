#pragma once
// What SQLite and PostgreSQL write differently, kept in one place. The host writes its
// statements once, in the subset both read, with SQLite's numbered parameters (?1, ?2),
// and its schema scripts in SQLite's types; the PostgreSQL back-end turns them into its own.

#include <string>
#include <string_view>

#include "core/store/Database.h"

namespace pthost {

// ?N becomes $N, outside quoted texts and identifiers.
std::string PostgresStatement(std::string_view sql);
// Schema types: INTEGER PRIMARY KEY becomes a BIGSERIAL key, INTEGER BIGINT, REAL
// DOUBLE PRECISION (PostgreSQL's REAL has 24 bits: a date-time would lose its seconds),
// BLOB BYTEA.
std::string PostgresSchema(std::string_view script);
// Appended to a sub-select of one row that a statement then takes: in PostgreSQL the row is
// locked and rows other seats hold are skipped; SQLite has one writer at a time, so a
// single statement is already taken whole.
const char* SkipLockedRows(Backend backend);
// A condition: the bytes of `haystack` contain those of `needle` (columns or parameters).
std::string BytesContain(Backend backend, std::string_view haystack, std::string_view needle);
// Drops a table if it is there, and in PostgreSQL what depends on it.
std::string DropTable(Backend backend, std::string_view table);

} // namespace pthost
