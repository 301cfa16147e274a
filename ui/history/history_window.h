// "Histórico": the history of the installation shown, in a window of its own: a range (the last
// 24 hours, 7 days, 30 days, everything, or from–to), its periods newest first, a chart over time,
// VORNt of the range with its results list, its export as CSV or workbook, and its removal.
#pragma once

#include <QTimer>
#include <QWidget>

#include "history_entry.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QListWidget;
class QTableView;

namespace vorn::ui {

class HistoryChart;
class HistoryListModel;
class TfrmPrincipal;
class WindowHistory;

class HistoryWindow : public QWidget {
public:
    // The choices of the range, in the order listed.
    enum class Span { Day, Week, Month, All, FromTo };

    HistoryWindow(TfrmPrincipal& window, WindowHistory& history);

    // Reads the range again: the list, the chart and VORNt.
    void refresh();
    // Reads it again soon, once for the periods recorded meanwhile.
    void refreshSoon();
    TimeRange range() const;
    void setSpan(Span span);
    // Writes the range's periods to the file: a workbook where the name ends in ".xlsx", CSV
    // otherwise. An error box where it cannot.
    void exportTo(const QString& file);
    // Removes the range's periods once the user says yes.
    void removeRange();

private:
    void chooseExport();
    void chooseFile();
    void chooseServer();
    // From–to starts as the first and last periods of the installation.
    void startFromTo();
    void showSetIndex();

    TfrmPrincipal& window_;
    WindowHistory& history_;
    QLabel* where_;
    QComboBox* span_;
    QDateTimeEdit* from_;
    QDateTimeEdit* to_;
    QTableView* list_;
    HistoryListModel* model_;
    HistoryChart* chart_;
    QLabel* title_;
    QListWidget* results_;
    QTimer soon_;
};

}  // namespace vorn::ui
