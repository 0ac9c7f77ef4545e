#pragma once

#include <QString>

class QSqlDatabase;

namespace strelvano {

// The version of the journal's tables that this program writes.
constexpr int JournalVersion = 3;

// The version the database holds; 0 for a database without the journal's tables, -1 when
// it cannot be read.
int LiesJournalVersion(QSqlDatabase& db);

// Brings the database to JournalVersion, one step after the other, each step in one
// transaction. The local journal gets its outbox too. Empty on success, otherwise what
// went wrong; a database newer than this program is left as it is.
QString BringeSchemaAufStand(QSqlDatabase& db, bool lokal);

// The statements of every step, as the server's set-up runs them (no outbox).
QString SchemaSql(bool lokal);

} // namespace strelvano
