/*
 * Turns the periods that a window records into history entries and hands them to the writer.
 * attach installs a callback that gives the window an installation id if it has none, picks the
 * entry's time and rewrites its separators. It answers false, recording nothing, once the writer
 * has failed.
 */
#include "history_recorder.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>
#include <chrono>

#include "text.h"

namespace vorn {

std::optional<std::int64_t> labelTime(const std::string& label) {
    static const QStringList formats{"yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm",
                                     "yyyy-MM-ddTHH:mm:ss", "dd/MM/yyyy", "dd/MM/yyyy HH:mm", "dd/MM/yyyy HH:mm:ss"};
    const QString text = QString::fromStdString(label).trimmed();
    // A format must match the whole text, so a date with a time does not stop at the date alone.
    // The result is read as local time and returned as UTC milliseconds.
    for (const QString& format : formats) {
        const QDateTime time = QDateTime::fromString(text, format);
        if (time.isValid()) return time.toMSecsSinceEpoch();
    }
    return std::nullopt;
}

std::int64_t currentTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string newInstallation() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

HistoryRecorder::HistoryRecorder(HistoryWriter& writer, Clock clock) : writer_(writer), clock_(std::move(clock)) {}

void HistoryRecorder::attach(MainForm& window) {
    // Keeps the recorder and the window by reference, so both must outlive the callback.
    window.periods.onPeriodRecorded = [this, &window](const RecordedPeriod& period) {
        if (writer_.failure()) return false;
        if (window.installation.empty()) window.installation = newInstallation();
        HistoryEntry entry{.installation = window.installation,
                           .recordedAt = 0,
                           .origin = period.origin,
                           .label = period.label,
                           .cells = period.cells};
        const auto dated = period.origin == PeriodOrigin::Import ? labelTime(period.label) : std::nullopt;
        entry.recordedAt = dated ? *dated : clock_();
        // Kept with a point, whatever the window's separator: one history serves every locale.
        const char separator = window.form.decimalSeparator();
        for (std::size_t c = 1; c < entry.cells.size(); ++c) entry.cells[c] = swapSeparator(entry.cells[c], separator, '.');
        writer_.record(std::move(entry));
        return true;
    };
}

}  // namespace vorn
