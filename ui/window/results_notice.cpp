#include "results_notice.h"

#include <QLabel>
#include <QSizePolicy>
#include <QStatusBar>

#include "accessibility.h"

namespace vorn::ui {

ResultsNotice::ResultsNotice(QStatusBar& bar, vorn::Form& form, QObject& owner)
    : QObject(&owner), form_(form), label_(new QLabel) {
    label_->setObjectName(QStringLiteral("lblAvisoResultados"));
    label_->setContentsMargins(12, 0, 0, 0);  // pixels: apart from the session's labels
    // The window keeps its size: a long notice is cut at the status bar's end, whole in its tooltip.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    markAsNotice(*label_);
    bar.addWidget(label_, 1);
    subscription_ = form.addNoticeObserver([this] { show(); });
    show();
}

ResultsNotice::~ResultsNotice() { delete label_; }

void ResultsNotice::show() {
    if (!label_) return;
    const QString text = QString::fromStdString(form_.statusNotice());
    if (text == label_->text()) return;
    // Shown anew, so that a screen reader speaks the new text.
    label_->hide();
    label_->setText(text);
    label_->setToolTip(text);
    label_->setAccessibleName(text);
    label_->setVisible(!text.isEmpty());
}

}  // namespace vorn::ui
