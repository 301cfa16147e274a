// Tells a screen reader what a change did to the results. The title lines, the "Z:" labels and
// the quality labels raise Qt's name-change event whenever their text changes, but a screen
// reader speaks the changes of the widget with the keyboard focus only. So, once a change of the
// form has run its course, the texts it changed are told through a notice in the status bar, which
// screen readers speak as it shows: "7,22. Z: 0,973. Qualidade Entrada, Q = …". The notice starts
// with the focused widget's value, which the notice would otherwise cut short. The second title
// line is told only with a change of the periods table (a period recorded or deleted), not for
// every second of the countdown. While the focused editor holds typed text, the notice waits until
// the typing pauses, so that "12" typed is told as 12 and not as the 1 it passed through.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <map>
#include <vector>

#include "main_form.h"

class QWidget;

namespace vorn::ui {

class Announcer : public QObject {
public:
    // The notice lies in `statusBar`, out of its layout; the announcer lives as long as `owner`,
    // which the widgets of the form live in.
    Announcer(QWidget& window, QWidget& statusBar, vorn::MainForm& main, QObject& owner);
    ~Announcer() override;

private:
    void watch(vorn::Label& label, bool onlyWithThePeriods);
    void changed(const vorn::Label& label, bool onlyWithThePeriods);
    void tell();
    static QString textOf(const vorn::Label& label);

    QWidget& window_;
    QPointer<QWidget> notice_;
    std::map<const vorn::Label*, QString> told_;   // the text each label had when last told
    std::vector<const vorn::Label*> pending_;      // changed since the last notice, in order
    std::vector<const vorn::Label*> waiting_;      // changed, told only with the periods table
    bool periodsChanged_ = false;
    bool noticeQueued_ = false;
    const vorn::Form& form_;
    QTimer typingPause_;
    std::vector<vorn::Subscription> subscriptions_;
};

}  // namespace vorn::ui
