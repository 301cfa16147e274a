// "Configurar": the source of one slot or flow, none, an MQTT topic or a Modbus TCP register, in
// fields named for the screen reader and reached with the keyboard. "Testar" puts the source in
// place and shows its last reading or the reason there is none; "Cancelar" puts back the one before.
#pragma once

#include <QDialog>
#include <string>

#include "live_sources.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

namespace vorn::ui {

class PasswordStore;

class SourceDialog : public QDialog {
    Q_OBJECT
public:
    SourceDialog(vorn::sources::LiveSources& live, std::string editor, PasswordStore* passwords, QWidget* parent);

    // The setting of the fields, or the reason it is none.
    vorn::sources::ParsedSource setting() const;
    // Fills the fields with what a setting holds.
    void showSetting(const vorn::sources::SourceSetting& setting);

    void accept() override;
    void reject() override;

private:
    QWidget* buildMqtt();
    QWidget* buildModbus();
    void fieldsChanged();
    void test();
    bool applyFields();  // false, with the reason shown, when they make no source

    vorn::sources::LiveSources& live_;
    std::string editor_;
    PasswordStore* passwords_;
    vorn::sources::SourceSetting before_;
    QComboBox* kind_;
    QStackedWidget* pages_;
    // MQTT
    QLineEdit *mqttHost_, *topic_, *jsonField_, *user_, *password_, *caFile_, *certFile_, *keyFile_;
    QSpinBox* mqttPort_;
    QCheckBox *tls_, *verify_;
    QLabel* tlsWarning_;
    // Modbus TCP
    QLineEdit* modbusHost_;
    QSpinBox *modbusPort_, *unit_, *address_;
    QComboBox *table_, *type_, *order_;
    QDoubleSpinBox *scale_, *offset_, *period_;
    QDoubleSpinBox* stale_;
    QLineEdit* address_line_;
    QLabel* result_;
};

}  // namespace vorn::ui
