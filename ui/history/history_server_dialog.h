// "Servidor PostgreSQL…": the history shared by several stations, on a server named by its host,
// port, database and user, with the password that the keyring keeps.
#pragma once

#include <QDialog>

#include "history_location.h"

class QLineEdit;
class QSpinBox;

namespace vorn::ui {

class HistoryServerDialog : public QDialog {
public:
    // Shows `current` where it is a server.
    HistoryServerDialog(QWidget* parent, const HistoryLocation& current);
    HistoryLocation location() const;

private:
    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* database_;
    QLineEdit* user_;
    QLineEdit* password_;
};

}  // namespace vorn::ui
