// The status bar's notice of the results: what the form says of them (an "Erro:" title's reason,
// period-set results kept from an earlier table, a typed value replaced on leaving) in a label of
// the status bar, which a screen reader speaks as it shows with a new text.
#pragma once

#include <QObject>
#include <QPointer>

#include "form.h"

class QLabel;
class QStatusBar;

namespace vorn::ui {

class ResultsNotice : public QObject {
public:
    // The label lies in `bar` and goes with this object, which lives as long as `owner`.
    ResultsNotice(QStatusBar& bar, vorn::Form& form, QObject& owner);
    ~ResultsNotice() override;

private:
    void show();

    vorn::Form& form_;
    QPointer<QLabel> label_;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
