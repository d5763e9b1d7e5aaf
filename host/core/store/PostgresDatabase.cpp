/*
 * Runs the store on PostgreSQL through libpq. Prepare wraps the rewritten SQL in a statement that
 * gathers its parameters and sends nothing until the first Step or Changes; from then on both read
 * the one stored result until Reset. Scripts and transaction commands skip this path and go
 * through Exec as plain text. Failures on either path are thrown as DatabaseError with the
 * server's message.
 */
#include "core/store/PostgresDatabase.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <vector>

#include "core/store/Dialect.h"

namespace pthost {

namespace {

// Type numbers of pg_type that the host binds and reads.
constexpr Oid kBoolOid = 16;
constexpr Oid kByteaOid = 17;
constexpr Oid kInt8Oid = 20;
constexpr Oid kFloat8Oid = 701;

// libpq ends its messages with a line break, which is trimmed so the text fits into an exception
// message.
std::string ErrorOf(pg_conn* conn) {
  std::string message = PQerrorMessage(conn);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  return message;
}

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

class PgStatement : public StatementBackend {
public:
  PgStatement(pg_conn* conn, const std::string& name, std::string_view sql)
      : conn_(conn), name_(name), sql_(PostgresStatement(sql)) {}

  void BindInt(int index, int64_t value) override { Set(index, std::to_string(value), kInt8Oid, 0); }
  // 17 significant digits are enough to bring any double back unchanged from its text form.
  void BindReal(int index, double value) override {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    Set(index, text, kFloat8Oid, 0);
  }
  // A text's type comes from where it stands, as a literal's would.
  void BindText(int index, std::string_view text) override { Set(index, std::string(text), 0, 0); }
  // Format 1 sends the bytes as they are, with their length, so zero bytes pass without escaping.
  void BindBlob(int index, std::string_view bytes) override { Set(index, std::string(bytes), kByteaOid, 1); }
  // Set marks the parameter as not null, so the flag has to be raised after it.
  void BindNull(int index) override {
    Set(index, {}, 0, 0);
    params_[static_cast<size_t>(index - 1)].null = true;
  }

  // The row counter starts at -1: the first call runs the statement and moves to row 0, and the
  // call after the last row returns false.
  bool Step() override {
    if (!result_)
      Execute();
    return ++row_ < PQntuples(result_.get());
  }
  // After a Step this reads the count of the same result and does not run the statement a second
  // time. A command that reports no count gives 0.
  int64_t Changes() override {
    if (!result_)
      Execute();
    return std::atoll(PQcmdTuples(result_.get()));
  }
  // Drops the bound parameters as well as the result, so each new run has to bind all of them
  // again.
  void Reset() override {
    result_.reset();
    params_.clear();
    row_ = -1;
  }

  [[nodiscard]] bool IsNull(int column) const override {
    return PQgetisnull(result_.get(), row_, column) != 0;
  }
  [[nodiscard]] int64_t Int(int column) const override {
    const char* value = PQgetvalue(result_.get(), row_, column);
    // Results arrive as text, where a boolean is 't' or 'f'; std::atoll would read both as 0.
    if (PQftype(result_.get(), column) == kBoolOid)
      return value[0] == 't' ? 1 : 0;
    return std::atoll(value);
  }
  [[nodiscard]] double Real(int column) const override {
    return std::strtod(PQgetvalue(result_.get(), row_, column), nullptr);
  }
  [[nodiscard]] std::string Text(int column) const override {
    const char* value = PQgetvalue(result_.get(), row_, column);
    if (PQftype(result_.get(), column) != kByteaOid)
      return std::string(value, static_cast<size_t>(PQgetlength(result_.get(), row_, column)));
    size_t length = 0;
    // A bytea column comes back in its escaped text form, and libpq allocates the decoded copy,
    // which PQfreemem has to release.
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &length);
    std::string text(reinterpret_cast<const char*>(bytes), length);
    PQfreemem(bytes);
    return text;
  }

private:
  struct Param {
    std::string value;
    Oid type = 0;
    int format = 0;
    bool null = false;
  };

  // Indexes count from 1 as in ?1, so parameter 3 is kept at position 2. Type 0 leaves the choice
  // of type to the server.
  void Set(int index, std::string value, Oid type, int format) {
    if (index < 1)
      throw DatabaseError(name_ + ": bind: parameter " + std::to_string(index));
    if (params_.size() < static_cast<size_t>(index))
      params_.resize(static_cast<size_t>(index));
    params_[static_cast<size_t>(index - 1)] = {std::move(value), type, format, false};
  }

  void Execute() {
    std::vector<const char*> values;
    std::vector<Oid> types;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param& param : params_) {
      // A null pointer is how libpq is told of an SQL NULL; an empty text keeps a valid pointer.
      // The pointers lead into params_, which must not change before the call returns.
      values.push_back(param.null ? nullptr : param.value.data());
      types.push_back(param.type);
      lengths.push_back(static_cast<int>(param.value.size()));
      formats.push_back(param.format);
    }
    // The last argument asks for results in text format, which Int, Real and Text rely on.
    result_.reset(PQexecParams(conn_, sql_.c_str(), static_cast<int>(params_.size()), types.data(),
                               values.data(), lengths.data(), formats.data(), 0));
    const ExecStatusType status = PQresultStatus(result_.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      const std::string message = ErrorOf(conn_);
      result_.reset();
      throw DatabaseError(name_ + ": SQL: " + message);
    }
    row_ = -1;
  }

  // Borrowed from the PostgresDatabase, whose destructor closes it, so a statement must not
  // outlive its database.
  pg_conn* conn_;
  const std::string& name_;
  std::string sql_;
  std::vector<Param> params_;
  Result result_;
  int row_ = -1;
};

} // namespace

PostgresDatabase::PostgresDatabase(const std::string& uri) : Database(WithoutPassword(uri)) {
  conn_ = PQconnectdb(uri.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string message = ErrorOf(conn_);
    // The destructor does not run when the constructor throws, so the failed connection is
    // released here, after its message has been copied.
    PQfinish(conn_);
    conn_ = nullptr;
    throw DatabaseError(Name() + ": " + message);
  }
  // The host's notices (a table that already exists...) are not the operator's business.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
}

PostgresDatabase::~PostgresDatabase() { PQfinish(conn_); }

Statement PostgresDatabase::Prepare(std::string_view sql) {
  return Statement(std::make_unique<PgStatement>(conn_, Name(), sql));
}

// PQexec accepts several commands separated by semicolons, which the schema scripts need;
// PQexecParams takes only one.
void PostgresDatabase::Exec(const std::string& sql) {
  const Result result(PQexec(conn_, sql.c_str()));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw DatabaseError(Name() + ": SQL: " + ErrorOf(conn_));
}

void PostgresDatabase::ExecScript(const char* sql) { Exec(PostgresSchema(sql)); }

void PostgresDatabase::Begin() { Exec("BEGIN"); }
void PostgresDatabase::Commit() { Exec("COMMIT"); }
void PostgresDatabase::Rollback() { Exec("ROLLBACK"); }

int PostgresDatabase::UserVersion() {
  // to_regclass gives NULL for a table that does not exist, where selecting from it would be an
  // error and would abort a transaction in progress. The version is therefore read in a second
  // statement.
  Statement query = Prepare("SELECT to_regclass('pt_schema_version') IS NOT NULL");
  if (!query.Step() || query.Int(0) == 0)
    return 0;
  Statement version = Prepare("SELECT coalesce(max(version), 0) FROM pt_schema_version");
  return version.Step() ? static_cast<int>(version.Int(0)) : 0;
}

// Deleting before inserting keeps the table at one row. Called inside a transaction, as Migrate
// does, the number commits together with the schema change it stands for.
void PostgresDatabase::SetUserVersion(int version) {
  Exec("CREATE TABLE IF NOT EXISTS pt_schema_version(version BIGINT NOT NULL)");
  Exec("DELETE FROM pt_schema_version");
  Prepare("INSERT INTO pt_schema_version(version) VALUES(?1)").Bind(1, version).Run();
}

bool PostgresDatabase::ReadOnly() {
  Statement query = Prepare("SELECT current_setting('transaction_read_only') = 'on'");
  return query.Step() && query.Int(0) == 1;
}

} // namespace pthost
