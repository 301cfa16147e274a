/*
 * Shows one installation's history over a chosen range and lets the user export it, remove it or
 * move to another history. Nearly everything passes through refresh(), which gets the connection
 * from WindowHistory::reader() and feeds the list, the chart and the VORNt results from range().
 * It is run directly after a user's choice, and through the soon_ timer for edited dates and newly
 * recorded periods. The connection belongs to WindowHistory and may be nullptr, so each method
 * asks for it again and checks it instead of storing it.
 */
#include "history_window.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "file_io.h"
#include "history_chart.h"
#include "history_error.h"
#include "history_index.h"
#include "history_list_model.h"
#include "history_place.h"
#include "history_server_dialog.h"
#include "history_recorder.h"
#include "periods_csv.h"
#include "session_error.h"
#include "text.h"
#include "uPrincipal.h"
#include "window_history.h"
#include "xlsx_sheet.h"

namespace vorn::ui {

namespace {

// 64-bit, because 30 days are 2592000000 ms, more than a 32-bit int holds.
constexpr std::int64_t kHour = 3600 * 1000;  // milliseconds
constexpr std::int64_t kExportPage = 10000;  // periods read at a time
constexpr int kRefreshDelayMs = 500;          // the periods of a burst of captures shown at once

QString plain(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

HistoryWindow::HistoryWindow(TfrmPrincipal& window, WindowHistory& history)
    : QWidget(&window, Qt::Window), window_(window), history_(history) {
    setObjectName(QStringLiteral("frmHistorico"));
    setWindowTitle(QStringLiteral("Histórico"));
    resize(1000, 700);

    auto* rows = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    where_ = new QLabel;
    where_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    fileRow->addWidget(where_, 1);
    auto* pick = new QPushButton(QStringLiteral("&Arquivo do histórico…"));
    pick->setObjectName(QStringLiteral("btnArquivoHistorico"));
    fileRow->addWidget(pick);
    auto* server = new QPushButton(QStringLiteral("&Servidor PostgreSQL…"));
    server->setObjectName(QStringLiteral("btnServidorHistorico"));
    fileRow->addWidget(server);
    rows->addLayout(fileRow);

    auto* rangeRow = new QHBoxLayout;
    auto* spanLabel = new QLabel(QStringLiteral("I&ntervalo:"));
    span_ = new QComboBox;
    span_->setObjectName(QStringLiteral("cbxIntervalo"));
    // The index in this list is cast to Span and back, so the order here must be that of the enum.
    span_->addItems({QStringLiteral("Últimas 24 horas"), QStringLiteral("Últimos 7 dias"), QStringLiteral("Últimos 30 dias"),
                     QStringLiteral("Tudo"), QStringLiteral("De – até")});
    // Set before the signal is connected below: the handler calls refresh(), which uses the model,
    // chart and labels that do not exist yet.
    span_->setCurrentIndex(static_cast<int>(Span::All));
    spanLabel->setBuddy(span_);
    auto* fromLabel = new QLabel(QStringLiteral("&De:"));
    from_ = new QDateTimeEdit(QDateTime::currentDateTime().addDays(-1));
    auto* toLabel = new QLabel(QStringLiteral("a&té:"));
    to_ = new QDateTimeEdit(QDateTime::currentDateTime());
    for (QDateTimeEdit* edit : {from_, to_}) {
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        edit->setCalendarPopup(true);
        // The dates count only for "De – até"; the handler of span_ enables them then.
        edit->setEnabled(false);
    }
    from_->setAccessibleName(QStringLiteral("Início do intervalo"));
    to_->setAccessibleName(QStringLiteral("Fim do intervalo"));
    fromLabel->setBuddy(from_);
    toLabel->setBuddy(to_);
    for (QWidget* w : std::initializer_list<QWidget*>{spanLabel, span_, fromLabel, from_, toLabel, to_}) rangeRow->addWidget(w);
    rangeRow->addStretch(1);
    auto* exportButton = new QPushButton(QStringLiteral("E&xportar…"));
    exportButton->setObjectName(QStringLiteral("btnExportarHistorico"));
    auto* removeButton = new QPushButton(QStringLiteral("Excluir &intervalo…"));
    removeButton->setObjectName(QStringLiteral("btnExcluirHistorico"));
    rangeRow->addWidget(exportButton);
    rangeRow->addWidget(removeButton);
    rows->addLayout(rangeRow);

    auto* split = new QSplitter(Qt::Vertical);
    model_ = new HistoryListModel;
    // A view does not own its model, so the window takes it.
    model_->setParent(this);
    list_ = new QTableView;
    list_->setObjectName(QStringLiteral("grdHistorico"));
    list_->setAccessibleName(QStringLiteral("Períodos do histórico, os mais recentes primeiro"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list_->setColumnWidth(0, 140);
    split->addWidget(list_);
    chart_ = new HistoryChart;
    chart_->setObjectName(QStringLiteral("chtHistorico"));
    split->addWidget(chart_);
    auto* indexBox = new QWidget;
    auto* indexRows = new QVBoxLayout(indexBox);
    indexRows->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("lblVORNtHistorico"));
    title_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    title_->setFocusPolicy(Qt::StrongFocus);
    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("lbxVORNtHistorico"));
    results_->setAccessibleName(QStringLiteral("Cálculo do VORNt do intervalo"));
    indexRows->addWidget(title_);
    indexRows->addWidget(results_, 1);
    split->addWidget(indexBox);
    rows->addWidget(split, 1);

    // startFromTo() comes before refresh(), so that the range read is already that of the new
    // dates. setSpan() ends up here too, but only when the index really changes: setting the
    // current choice again refreshes nothing.
    connect(span_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool fromTo = index == static_cast<int>(Span::FromTo);
        from_->setEnabled(fromTo);
        to_->setEnabled(fromTo);
        if (fromTo) startFromTo();
        refresh();
    });
    // Each keystroke in a date changes it: the range is read once the typing pauses.
    connect(from_, &QDateTimeEdit::dateTimeChanged, this, [this] { refreshSoon(); });
    connect(to_, &QDateTimeEdit::dateTimeChanged, this, [this] { refreshSoon(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { chooseExport(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeRange(); });
    connect(pick, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(server, &QPushButton::clicked, this, [this] { chooseServer(); });
    soon_.setSingleShot(true);
    soon_.setInterval(kRefreshDelayMs);
    // A hidden window skips the reading; WindowHistory::showWindow() refreshes it when it is
    // opened again.
    connect(&soon_, &QTimer::timeout, this, [this] {
        if (isVisible()) refresh();
    });
}

// A running timer is not restarted, so a steady flow of requests cannot put the refresh off.
// Requests at 0, 200 and 400 ms give one refresh, at about 500 ms.
void HistoryWindow::refreshSoon() {
    if (!soon_.isActive()) soon_.start();
}

void HistoryWindow::startFromTo() {
    HistoryDatabase* db = history_.reader();
    std::optional<TimeRange> extent;
    try {
        if (db) extent = db->extent(window_.form().installation);
    } catch (const HistoryError&) {
    }
    // With no connection, no periods or a failed query, the dates keep what they showed.
    if (!extent) return;
    // Without the blockers both setDateTime() calls would start soon_, and the range would be read
    // a second time after the refresh() that the handler of span_ makes.
    const QSignalBlocker fromQuiet(from_), toQuiet(to_);
    from_->setDateTime(QDateTime::fromMSecsSinceEpoch(extent->from).toLocalTime());
    // The dates show minutes: the end is the minute after the last period.
    to_->setDateTime(QDateTime::fromMSecsSinceEpoch(extent->to - 1).toLocalTime().addSecs(60));
}

void HistoryWindow::setSpan(Span span) { span_->setCurrentIndex(static_cast<int>(span)); }

// Worked out anew at each call: the first three choices count back from the present moment and
// leave the end at TimeRange's default, so periods recorded later still fall inside. "Últimas 24
// horas" starts 86400000 ms before now.
TimeRange HistoryWindow::range() const {
    const std::int64_t now = currentTime();
    switch (static_cast<Span>(span_->currentIndex())) {
    case Span::Day: return {now - 24 * kHour, TimeRange{}.to};
    case Span::Week: return {now - 7 * 24 * kHour, TimeRange{}.to};
    case Span::Month: return {now - 30 * 24 * kHour, TimeRange{}.to};
    case Span::All: return {};
    case Span::FromTo: return {from_->dateTime().toMSecsSinceEpoch(), to_->dateTime().toMSecsSinceEpoch()};
    }
    // Reached only with an index outside the enum, such as the -1 of a combo box with no
    // selection; it gives the same range as All.
    return {};
}

void HistoryWindow::refresh() {
    // The place is shown before the connection is asked for, so the user sees which history is
    // meant even when it cannot be read.
    const HistoryLocation& location = history_.writer().location();
    where_->setText(location.kind == HistoryLocation::Kind::SQLite ? QStringLiteral("Arquivo: ") + location.file
                                                                   : QStringLiteral("Servidor: %1/%2").arg(location.host, location.database));
    // reader() flushes the writer first, so periods recorded up to now are in what follows.
    HistoryDatabase* db = history_.reader();
    const std::string& installation = window_.form().installation;
    const char separator = window_.form().form.decimalSeparator();
    // Also called with nullptr, which empties the table and makes the model let go of the earlier
    // connection.
    model_->show(db, installation, range(), separator);
    std::vector<HistoryChartPoint> points;
    if (db) {
        // A failed chart query is not reported here: points stays empty, and showSetIndex() puts
        // the message in the title if its own query fails as well.
        try {
            points = db->chart(installation, range(), chart_->spans());
        } catch (const HistoryError&) {
        }
    }
    chart_->show(std::move(points), range(), separator);
    showSetIndex();
}

void HistoryWindow::showSetIndex() {
    // Cleared before anything can fail, so that lines of an earlier range never stand under a new
    // title or an error.
    results_->clear();
    HistoryDatabase* db = history_.reader();
    if (!db) {
        // reader() gives nullptr in two cases. Where the writer failed, its message is the title;
        // where only the reading connection could not be opened, the title is blank, as
        // WindowHistory has reported that itself.
        const auto failure = history_.writer().failure();
        title_->setText(failure ? plain(*failure) : QString());
        return;
    }
    const char separator = window_.form().form.decimalSeparator();
    try {
        // VORNt is calculated from the values of the whole range, not from the pages the list
        // happens to hold.
        const auto values = db->setIndexValues(window_.form().installation, range());
        const HistorySetIndex set = historySetIndex(values, window_.form());
        // The title takes an int, so the size_t count is capped at INT32_MAX before the cast.
        title_->setText(plain(periodsTitle(static_cast<int>(std::min<std::size_t>(set.periods, INT32_MAX)),
                                           set.index.VORNt, separator)));
        for (const std::string& line : set.lines) results_->addItem(plain(line));
    } catch (const HistoryError& e) {
        // Errors go to the title and not to a box, because refresh() also runs from the timer,
        // with no action of the user to answer.
        title_->setText(plain(e.what()));
    } catch (const HandlerError& fault) {
        title_->setText(QStringLiteral("Erro: ") + plain(fault.what()));
    }
}

void HistoryWindow::chooseExport() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar o histórico"), QString(),
                                                      QStringLiteral("CSV (*.csv);;Pasta de trabalho do Excel (*.xlsx)"));
    // The filter picked in the dialog is not passed on: exportTo() chooses the format from the
    // file's name.
    if (!file.isEmpty()) exportTo(file);
}

void HistoryWindow::exportTo(const QString& file) {
    HistoryDatabase* db = history_.reader();
    if (!db) return;
    const std::filesystem::path path = QFile::encodeName(file).toStdString();
    const char separator = window_.form().form.decimalSeparator();
    const std::string& installation = window_.form().installation;
    std::vector<std::string> header;
    // The same headers as the table, so the columns below must keep its order: time, origin,
    // label, then the cells.
    for (const QString& name : HistoryListModel::headers()) header.push_back(name.toStdString());
    try {
        const bool workbook = namesWorkbook(path);
        Sheet sheet{.name = "Histórico", .header = header, .rows = {}};
        std::string csv(kByteOrderMark);
        // The delimiter depends on the decimal separator, as the numbers below are written with
        // that separator.
        const char delimiter = csvDelimiterFor(separator);
        if (!workbook) appendCsvRecord(csv, header, delimiter);
        // A page that is not full ends the loop. 25000 periods take reads of 10000, 10000 and
        // 5000; exactly 20000 take a third read, which comes back empty.
        for (std::int64_t offset = 0;; offset += kExportPage) {
            const auto page = db->entries(installation, range(), kExportPage, offset);
            for (const HistoryEntry& e : page) {
                const std::string time = HistoryListModel::shownTime(e.recordedAt).toStdString();
                if (workbook) {
                    std::vector<SheetCell> cells{time, std::string(originName(e.origin)), e.label};
                    for (std::size_t c = 0; c < e.cells.size(); ++c) {
                        // Cells hold text with '.' as the decimal sign, whatever the form uses. In
                        // a workbook they become real numbers, so "12.5" is stored as 12.5 and the
                        // spreadsheet displays it its own way; the first cell is stored as a whole
                        // number, and text that does not parse stays text.
                        const auto number = parseDouble(e.cells[c], '.');
                        if (!number) cells.emplace_back(e.cells[c]);
                        else if (c == 0) cells.emplace_back(WholeNumber{static_cast<long long>(*number)});
                        else cells.emplace_back(*number);
                    }
                    sheet.rows.push_back(std::move(cells));
                } else {
                    // CSV keeps the digits as recorded and changes only the decimal sign: with a
                    // comma as separator, "12.5" is written "12,5". The first cell is copied
                    // unchanged, as in the list.
                    std::vector<std::string> fields{time, originName(e.origin), e.label};
                    for (std::size_t c = 0; c < e.cells.size(); ++c)
                        fields.push_back(c == 0 ? e.cells[c] : swapSeparator(e.cells[c], '.', separator));
                    appendCsvRecord(csv, fields, delimiter);
                }
            }
            if (static_cast<std::int64_t>(page.size()) < kExportPage) break;
        }
        // Nothing is written until the last page has been read, so a query that throws leaves an
        // existing file as it was. The price is that the whole export is held in memory.
        if (workbook) writeXlsx(path, sheet);
        else writeFileAtomically(path, csv);
    } catch (const std::runtime_error& e) {
        QMessageBox::critical(this, QStringLiteral("Histórico"), plain(e.what()));
    }
}

void HistoryWindow::removeRange() {
    HistoryDatabase* db = history_.reader();
    if (!db) return;
    const std::string& installation = window_.form().installation;
    try {
        const std::int64_t n = db->count(installation, range());
        // An empty range ends here, with no question and no refresh.
        if (n == 0) return;
        // "No" is the default button, so pressing Enter without reading deletes nothing.
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Histórico"),
            QStringLiteral("Excluir do histórico %1 %2 do intervalo escolhido (%3)? Esta exclusão não pode ser desfeita.")
                .arg(n)
                .arg(n == 1 ? QStringLiteral("período") : QStringLiteral("períodos"))
                .arg(span_->currentText()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return;
        db->remove(installation, range());
    } catch (const HistoryError& e) {
        QMessageBox::critical(this, QStringLiteral("Histórico"), plain(e.what()));
    }
    // Also reached after an error, so the list shows what the database holds then.
    refresh();
}

void HistoryWindow::chooseFile() {
    // A save dialog accepts a name that does not exist yet as well as an existing file, here
    // without asking about overwriting.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Arquivo do histórico"), history_.writer().location().file,
                                                      QStringLiteral("Histórico do VORN (*.db);;Todos os arquivos (*)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) return;
    HistoryLocation location;
    // Only the path is set: the kind keeps its default, as it does in keptHistoryLocation() for a
    // file.
    location.file = file;
    history_.moveTo(location);
    // The result can be ignored, since for a file it does not depend on the keyring.
    keepHistoryLocation(location);
    // The model still points to the connection that moveTo() destroyed; this gives it the new one.
    refresh();
}

void HistoryWindow::chooseServer() {
    HistoryServerDialog dialog(this, history_.writer().location());
    if (dialog.exec() != QDialog::Accepted) return;
    // A separate object, so it does not depend on the writer that moveTo() replaces.
    const HistoryLocation location = dialog.location();
    history_.moveTo(location);
    // The move is already made, password included, so a keyring that refuses it affects only the
    // next run.
    if (!keepHistoryLocation(location))
        QMessageBox::information(this, QStringLiteral("Histórico"),
                                 QStringLiteral("O chaveiro da área de trabalho não guardou a senha: ela vale só até o "
                                                "programa ser fechado."));
    refresh();
}

}  // namespace vorn::ui
