/*
 * Asks for a PostgreSQL server and hands the answer back as a HistoryLocation. The constructor
 * fills the fields from the current location, or with defaults when that is a file. Once exec()
 * returns Accepted, the caller takes the result from location(), which reads the fields as they
 * then stand; nothing is stored or connected to here.
 */
#include "history_server_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vorn::ui {

HistoryServerDialog::HistoryServerDialog(QWidget* parent, const HistoryLocation& current) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgServidorHistorico"));
    setWindowTitle(QStringLiteral("Histórico compartilhado (PostgreSQL)"));
    const bool server = current.kind == HistoryLocation::Kind::PostgreSQL;
    // The layout is set on the dialog, so the widgets added to it become the dialog's children and
    // are deleted with it.
    auto* form = new QFormLayout(this);
    host_ = new QLineEdit(server ? current.host : QString());
    port_ = new QSpinBox;
    port_->setRange(1, 65535);
    port_->setValue(server ? current.port : 5432);
    database_ = new QLineEdit(server ? current.database : QStringLiteral("vorn"));
    user_ = new QLineEdit(server ? current.user : QString());
    password_ = new QLineEdit(server ? current.password : QString());
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Servidor:"), host_);
    form->addRow(QStringLiteral("&Porta:"), port_);
    form->addRow(QStringLiteral("&Banco de dados:"), database_);
    form->addRow(QStringLiteral("&Usuário:"), user_);
    form->addRow(QStringLiteral("S&enha (guardada no chaveiro):"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Usar este servidor"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    form->addRow(buttons);
    // A host or database of spaces alone leaves the dialog open. User and password may stay empty.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!host_->text().trimmed().isEmpty() && !database_->text().trimmed().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

HistoryLocation HistoryServerDialog::location() const {
    HistoryLocation l;
    l.kind = HistoryLocation::Kind::PostgreSQL;
    l.host = host_->text().trimmed();
    l.port = port_->value();
    l.database = database_->text().trimmed();
    l.user = user_->text().trimmed();
    // Not trimmed like the others, since a space can be part of a password.
    l.password = password_->text();
    return l;
}

}  // namespace vorn::ui
