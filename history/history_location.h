// Where a history is kept: an SQLite file, or a database on a PostgreSQL server that several
// stations share.
#pragma once

#include <QString>
#include <cstdint>

namespace vorn {

struct HistoryLocation {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    QString file;  // SQLite
    QString host, database, user, password;  // PostgreSQL
    int port = 5432;
    // The largest size of an SQLite file in pages of 4 KiB (0: no limit); a history that reaches
    // it is full, as on a full disk.
    std::int64_t pageLimit = 0;

    // "O histórico «/home/…/vorn.db»" or "O histórico em «host/base»", as messages name it.
    QString shownName() const;
};

// The history's default file: vorn-historico.db in the user's data folder.
QString defaultHistoryFile();

}  // namespace vorn
