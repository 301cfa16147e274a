// The printable report (PDF, A4): the titles, the inputs of each stream, the settings, both
// results lists, the periods table with the chart of the periods and, while the window shows it, the current chart; each text
// exactly as the window's labels, editors and lists show it, in the window's colour. Nothing is
// computed here.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

#include "controls.h"
#include "main_form.h"
#include "period_series.h"

namespace vorn::ui {

struct ReportContent {
    // A text of the window with the colour the window gives it.
    struct Text {
        std::string text;
        vorn::Colour colour = vorn::kBlack;
    };
    struct Parameter {
        std::string name, value, z;
    };
    struct Stream {
        std::string heading;
        std::vector<Parameter> parameters;  // the enabled ones, as the page shows them from the top
        Text quality, flow;                 // the stream's quality and flow labels
    };
    struct Setting {
        std::string name, value;
    };
    std::string session;  // the session file's name; "" for a session never saved or opened
    Text title1, title2;
    std::string installation;  // its name, or the sample installation's
    std::string when;
    std::vector<Stream> streams;  // the entry, the exit, and the reuse while it is enabled
    std::vector<Setting> settings;  // Qd, Vd, Vf
    std::vector<std::string> instant;  // lbxVORNi
    std::vector<vorn::StringGrid::Row> periods;  // the header first; empty without periods
    std::vector<vorn::PeriodPoint> periodPoints;  // what the chart of the periods draws
    std::vector<std::string> periodSet;  // lbxVORNt
    std::string periodSetNote;           // why those results are not the table's; "" when they are
    bool chart = false;  // the window shows the chart with a curve, as "Exportar gráfico…" needs
};

// `session`: the name of the session's file, "" for none.
ReportContent reportContent(const vorn::MainForm& main, const std::string& session, const QDateTime& when);

// The document's title: it names the installation and the session file where there are.
QString reportTitle(const vorn::Form& form, const std::string& session);

// The PDF file of the report; the chart is drawn at its laid-out size. A std::runtime_error
// "Não foi possível compor o relatório." when Qt cannot draw it.
QByteArray reportPdf(const vorn::MainForm& main, const std::string& session,
                     const QDateTime& when = QDateTime::currentDateTime());

}  // namespace vorn::ui
