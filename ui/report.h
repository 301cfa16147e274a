// The printable report (PDF, A4): the titles, the inputs of each stream, the settings, both
// results lists, the periods table and the current chart, each text exactly as the window's
// labels, editors and lists show it. Nothing is computed here.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

#include "main_form.h"

namespace vorn::ui {

struct ReportContent {
    struct Parameter {
        std::string name, value, z;
    };
    struct Stream {
        std::string heading;
        std::vector<Parameter> parameters;  // the enabled ones, in slot order
        std::string quality, flow;          // the stream's quality and flow labels
    };
    struct Setting {
        std::string name, value;
    };
    std::string title1, title2, when;
    std::vector<Stream> streams;  // the entry, the exit, and the reuse while it is enabled
    std::vector<Setting> settings;  // Qd, Vd, Vf
    std::vector<std::string> instant;  // lbxVORNi
    std::vector<vorn::StringGrid::Row> periods;  // the header first; empty without periods
    std::vector<std::string> periodSet;  // lbxVORNt
};

ReportContent reportContent(const vorn::MainForm& main, const QDateTime& when);

// The PDF file of the report, with the chart at `chartSize` (its size on screen).
QByteArray reportPdf(const vorn::MainForm& main, QSize chartSize, const QDateTime& when = QDateTime::currentDateTime());

}  // namespace vorn::ui
