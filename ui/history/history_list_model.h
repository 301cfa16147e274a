// The history's periods of a range as a table, newest first, read from the database a page at a
// time as the view scrolls to it, so that a range of a million periods shows at once.
#pragma once

#include <QAbstractTableModel>
#include <map>
#include <string>
#include <vector>

#include "history_database.h"

namespace vorn::ui {

class HistoryListModel : public QAbstractTableModel {
public:
    static constexpr int kLeadingColumns = 3;  // the time, the origin, the label

    // The column headers: "Data e hora", "Origem", "Rótulo", then the periods grid's.
    static QStringList headers();
    // A time as the window shows it, in local time: "21/12/2026 14:30:05".
    static QString shownTime(std::int64_t milliseconds);

    // Shows the periods of `range`; `database` nullptr shows none.
    void show(HistoryDatabase* database, std::string installation, TimeRange range, char separator);
    std::int64_t periods() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static constexpr int kPageRows = 256;
    const HistoryEntry* entry(int row) const;

    HistoryDatabase* database_ = nullptr;
    std::string installation_;
    TimeRange range_;
    char separator_ = '.';
    std::int64_t rows_ = 0;
    mutable std::map<std::int64_t, std::vector<HistoryEntry>> pages_;  // a few pages around the view
};

}  // namespace vorn::ui
