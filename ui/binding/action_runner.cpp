#include "action_runner.h"

#include <QMessageBox>

namespace vorn::ui {

namespace {

// Application-modal but not blocking: the handler has ended, the event loop goes on.
QMessageBox* openBox(QWidget& window, QMessageBox::Icon icon, const QString& text, const QString& name) {
    auto* box = new QMessageBox(icon, QStringLiteral("VORN"), text, QMessageBox::Ok, &window);
    box->setObjectName(name);
    // A message quotes file names and values as they are: "<b>x.vorn" is no markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return box;
}

}  // namespace

void ActionRunner::report(const QString& text) {
    if (box_) return;
    box_ = openBox(window_, QMessageBox::Critical, text, QStringLiteral("errorBox"));
}

void ActionRunner::inform(const QString& text) {
    if (notice_) notice_->close();
    notice_ = openBox(window_, QMessageBox::Information, text, QStringLiteral("noticeBox"));
}

}  // namespace vorn::ui
