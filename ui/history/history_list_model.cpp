/*
 * Serves a range of recorded periods to a Qt view without holding them all. show() stores the
 * terms of the query and the row count; from then on data() asks entry() for a row, and entry()
 * reads that row's page from the database when it is not held yet. The held pages answer one set
 * of terms, so show() drops them within the model reset. database_ is borrowed: it has to stay
 * alive until the next show().
 */
#include "history_list_model.h"

#include <QDateTime>
#include <limits>

#include "history_error.h"
#include "periods_page.h"
#include "text.h"

namespace vorn::ui {

namespace {

// With 256 rows to a page, at most 4096 rows are held.
constexpr std::size_t kKeptPages = 16;

}  // namespace

QStringList HistoryListModel::headers() {
    QStringList names{QStringLiteral("Data e hora"), QStringLiteral("Origem"), QStringLiteral("Rótulo")};
    for (const std::string& name : kPeriodsHeader) names << QString::fromStdString(name);
    return names;
}

QString HistoryListModel::shownTime(std::int64_t milliseconds) {
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void HistoryListModel::show(HistoryDatabase* database, std::string installation, TimeRange range, char separator) {
    beginResetModel();
    database_ = database;
    installation_ = std::move(installation);
    range_ = range;
    separator_ = separator;
    pages_.clear();
    rows_ = 0;
    try {
        // rows_ is already 0, so a count that throws leaves an empty table and the reset still
        // ends.
        if (database_) rows_ = database_->count(installation_, range_);
    } catch (const HistoryError&) {
        database_ = nullptr;  // the window's own message says why
    }
    endResetModel();
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children. The count is 64-bit, so it is cut to 2147483647 before the cast.
    return parent.isValid() ? 0 : static_cast<int>(std::min<std::int64_t>(rows_, std::numeric_limits<int>::max()));
}

int HistoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kLeadingColumns + kGridColumns;
}

const HistoryEntry* HistoryListModel::entry(int row) const {
    if (!database_ || row < 0 || row >= rows_) return nullptr;
    const std::int64_t page = row / kPageRows;
    auto found = pages_.find(page);
    if (found == pages_.end()) {
        // This frees the entries too, so a pointer from entry() holds only until the next call.
        if (pages_.size() >= kKeptPages) pages_.clear();
        try {
            found = pages_.emplace(page, database_->entries(installation_, range_, kPageRows, page * kPageRows)).first;
        } catch (const HistoryError&) {
            return nullptr;
        }
    }
    // Row 600 is in page 2, which starts at row 512, so it is entry 88. A page shorter than
    // expected gives nullptr, and a blank cell.
    const auto at = static_cast<std::size_t>(row - page * kPageRows);
    return at < found->second.size() ? &found->second[at] : nullptr;
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const HistoryEntry* e = entry(index.row());
    if (!e) return {};
    switch (index.column()) {
    case 0: return shownTime(e->recordedAt);
    case 1: return QString::fromUtf8(originName(e->origin));
    case 2: return QString::fromStdString(e->label);
    default: {
        const auto c = static_cast<std::size_t>(index.column() - kLeadingColumns);
        return QString::fromStdString(c == 0 ? e->cells[c] : swapSeparator(e->cells[c], '.', separator_));
    }
    }
}

QVariant HistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList names = headers();
    return section >= 0 && section < names.size() ? names[section] : QVariant();
}

}  // namespace vorn::ui
