/*
 * Edits where one value of the live sources comes from, turning the fields into an address text
 * that parseSource checks. The constructor builds the pages, wires the fields to fieldsChanged and
 * fills them from the source in place. From then on setting() composes the address again after an
 * edit, and the read-only line shows the parsed result or the error. Testing and accepting both go
 * through applyFields, which sets the source in live_ at once, so cancelling has to set the
 * remembered one again. The password travels apart from the address, through the password store.
 */
#include "source_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "password_store.h"

namespace vorn::ui {

namespace {

using namespace vorn::sources;

QString q(const std::string& s) { return QString::fromStdString(s); }

// A row of a form: the label names its field for the screen reader and gives it a mnemonic.
template <typename Field>
Field* row(QFormLayout& form, const QString& label, Field* field) {
    // The label is the field's buddy, so Alt with the letter after "&" moves the focus to the
    // field. Label and field get their parent from the form's layout, which then owns them.
    auto* text = new QLabel(label);
    text->setBuddy(field);
    // The accessible name is the label without its mnemonic mark and final colon: "Ser&vidor
    // (broker):" is read as "Servidor (broker)".
    QString name = label;
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    field->setAccessibleName(name);
    form.addRow(text, field);
    return field;
}

QSpinBox* spin(int low, int high) {
    auto* s = new QSpinBox;
    // The range comes before any value: a new spin box ends at 99 and would cut a port such as
    // 1883 down to that.
    s->setRange(low, high);
    return s;
}

QDoubleSpinBox* decimal(double low, double high, int decimals, double value) {
    auto* s = new QDoubleSpinBox;
    // Range and decimals are set before the value, because setValue clamps and rounds to whatever
    // holds at that moment.
    s->setRange(low, high);
    s->setDecimals(decimals);
    s->setValue(value);
    return s;
}

QLabel* warning(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #8A4B00"));
    label->setAccessibleName(text);
    return label;
}

// Text of a number for the address, with a point as decimal mark whatever the desktop's locale. At
// most 12 significant digits and no trailing zeros: 1.0 gives "1", 0.1 gives "0.1", 0.00001 gives
// "1e-05".
std::string number(double v) { return QString::number(v, 'g', 12).toStdString(); }

}  // namespace

// before_ is read with the member editor_, as the parameter has been moved from by then; this
// relies on the class declaring live_ and editor_ ahead of before_. `passwords` may be null, and
// then no password is looked up or stored.
SourceDialog::SourceDialog(LiveSources& live, std::string editor, PasswordStore* passwords, QWidget* parent)
    : QDialog(parent), live_(live), editor_(std::move(editor)), passwords_(passwords), before_(live.source(editor_)) {
    setWindowTitle(QStringLiteral("Fonte de ") + q(live_.label(editor_)));
    setObjectName(QStringLiteral("dlgFonte"));
    auto* rows = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    kind_ = row(*top, QStringLiteral("&Fonte:"), new QComboBox);
    // The order is shared: the position in this list is also the page's index in pages_ and the
    // case in setting().
    kind_->addItems({QStringLiteral("Nenhuma"), QStringLiteral("MQTT"), QStringLiteral("Modbus TCP")});
    rows->addLayout(top);
    pages_ = new QStackedWidget;
    // An empty page for "Nenhuma" keeps the pages in step with the list.
    pages_->addWidget(new QWidget);
    pages_->addWidget(buildMqtt());
    pages_->addWidget(buildModbus());
    rows->addWidget(pages_);
    auto* bottom = new QFormLayout;
    stale_ = row(*bottom, QStringLiteral("Parada &sem leitura após (s):"), decimal(1, 86400, 1, kDefaultStaleSeconds));
    address_line_ = row(*bottom, QStringLiteral("&Endereço:"), new QLineEdit);
    address_line_->setReadOnly(true);
    rows->addLayout(bottom);
    result_ = new QLabel;
    result_->setObjectName(QStringLiteral("lblResultadoTeste"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    result_->setFocusPolicy(Qt::StrongFocus);  // the screen reader reads it from the keyboard
    result_->setAccessibleName(QStringLiteral("Resultado do teste"));
    rows->addWidget(result_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // With the action role a click emits neither accepted nor rejected, so the dialog stays open
    // after a test.
    auto* testButton = buttons->addButton(QStringLiteral("&Testar"), QDialogButtonBox::ActionRole);
    testButton->setObjectName(QStringLiteral("btnTestar"));
    connect(testButton, &QPushButton::clicked, this, &SourceDialog::test);
    connect(buttons, &QDialogButtonBox::accepted, this, &SourceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SourceDialog::reject);
    rows->addWidget(buttons);

    connect(kind_, &QComboBox::currentIndexChanged, pages_, &QStackedWidget::setCurrentIndex);
    // The fields are found as children of the dialog, so this must come after the layouts are in
    // place. The address line is left out because fieldsChanged itself writes it, and listening to
    // it would only repeat the work.
    for (auto* edit : findChildren<QLineEdit*>())
        if (edit != address_line_) connect(edit, &QLineEdit::textChanged, this, &SourceDialog::fieldsChanged);
    for (auto* box : findChildren<QSpinBox*>()) connect(box, &QSpinBox::valueChanged, this, &SourceDialog::fieldsChanged);
    for (auto* box : findChildren<QDoubleSpinBox*>())
        connect(box, &QDoubleSpinBox::valueChanged, this, &SourceDialog::fieldsChanged);
    for (auto* box : findChildren<QComboBox*>())
        connect(box, &QComboBox::currentIndexChanged, this, &SourceDialog::fieldsChanged);
    for (auto* box : findChildren<QCheckBox*>()) connect(box, &QCheckBox::toggled, this, &SourceDialog::fieldsChanged);
    // Filled last, once the fields and connections exist, since showSetting ends in fieldsChanged,
    // which reads both pages.
    showSetting(before_);
}

QWidget* SourceDialog::buildMqtt() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    mqttHost_ = row(*form, QStringLiteral("Ser&vidor (broker):"), new QLineEdit);
    mqttPort_ = row(*form, QStringLiteral("&Porta:"), spin(1, 65535));
    mqttPort_->setValue(1883);
    topic_ = row(*form, QStringLiteral("Tó&pico:"), new QLineEdit);
    jsonField_ = row(*form, QStringLiteral("Campo &JSON (vazio: número simples):"), new QLineEdit);
    user_ = row(*form, QStringLiteral("&Usuário:"), new QLineEdit);
    password_ = row(*form, QStringLiteral("Se&nha (guardada no chaveiro):"), new QLineEdit);
    password_->setEchoMode(QLineEdit::Password);
    tls_ = row(*form, QStringLiteral("TLS (&mqtts):"), new QCheckBox(QStringLiteral("Conexão cifrada")));
    caFile_ = row(*form, QStringLiteral("&CA (vazio: as do sistema):"), new QLineEdit);
    certFile_ = row(*form, QStringLiteral("Certificado do c&liente:"), new QLineEdit);
    keyFile_ = row(*form, QStringLiteral("C&have do cliente:"), new QLineEdit);
    verify_ = row(*form, QStringLiteral("&Verificação:"),
                  new QCheckBox(QStringLiteral("Verificar o certificado e o nome do servidor")));
    // Verification starts on; turning it off takes a deliberate click, which brings up the warning
    // below while TLS is on.
    verify_->setChecked(true);
    tlsWarning_ = warning(QStringLiteral("Atenção: sem a verificação, qualquer um no caminho pode se passar pelo "
                                         "servidor e ler ou forjar as leituras e a senha."));
    form->addRow(tlsWarning_);
    // Ticking TLS moves the port from one usual value to the other, 1883 to 8883 and back when
    // unticked. A port the user chose, such as 1884, matches neither and stays.
    connect(tls_, &QCheckBox::toggled, this, [this](bool on) {
        if (mqttPort_->value() == (on ? 1883 : 8883)) mqttPort_->setValue(on ? 8883 : 1883);
    });
    return page;
}

QWidget* SourceDialog::buildModbus() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(warning(QStringLiteral("Atenção: o Modbus TCP não tem proteção própria (nem senha nem cifra): "
                                        "qualquer um na rede pode ler ou alterar os registradores. Use-o só numa "
                                        "rede isolada e de confiança.")));
    modbusHost_ = row(*form, QStringLiteral("Ser&vidor:"), new QLineEdit);
    modbusPort_ = row(*form, QStringLiteral("&Porta:"), spin(1, 65535));
    modbusPort_->setValue(502);
    unit_ = row(*form, QStringLiteral("&Unidade:"), spin(0, 255));
    unit_->setValue(1);
    table_ = row(*form, QStringLiteral("&Registrador:"), new QComboBox);
    table_->addItems({QStringLiteral("holding"), QStringLiteral("input")});
    address_ = row(*form, QStringLiteral("En&dereço:"), spin(0, 65535));
    type_ = row(*form, QStringLiteral("&Tipo:"), new QComboBox);
    // showSetting uses the numeric value of the register type as a position in this list, so the
    // order here must follow that enum. Position 1, "uint16", is the start value.
    type_->addItems({QStringLiteral("int16"), QStringLiteral("uint16"), QStringLiteral("int32"), QStringLiteral("float32")});
    type_->setCurrentIndex(1);
    order_ = row(*form, QStringLiteral("&Ordem das palavras:"), new QComboBox);
    order_->addItems({QStringLiteral("big"), QStringLiteral("little")});
    scale_ = row(*form, QStringLiteral("Es&cala:"), decimal(-1e9, 1e9, 6, 1));
    offset_ = row(*form, QStringLiteral("Deslocamento (o&ffset):"), decimal(-1e9, 1e9, 6, 0));
    period_ = row(*form, QStringLiteral("Perío&do de leitura (s):"), decimal(0.1, 3600, 1, 1));
    return page;
}

// Composes an address from the fields of the chosen kind and lets parseSource judge it, so the
// rules for a valid source stay in one place. The password field is not read here and so never
// appears in the address shown.
ParsedSource SourceDialog::setting() const {
    std::string address, query;
    // Appends one option, the first after "?" and later ones after "&". An empty value is left out
    // altogether.
    auto add = [&query](const char* key, const QString& value) {
        if (!value.isEmpty()) query += (query.empty() ? "?" : "&") + std::string(key) + "=" + value.toStdString();
    };
    switch (kind_->currentIndex()) {
    case 1: {
        const std::string user = user_->text().toStdString();
        address = (tls_->isChecked() ? "mqtts://" : "mqtt://") + (user.empty() ? "" : user + "@") +
                  mqttHost_->text().trimmed().toStdString() + ":" + std::to_string(mqttPort_->value()) + "/" +
                  topic_->text().trimmed().toStdString();
        add("json", jsonField_->text().trimmed());
        add("ca", caFile_->text());
        add("cert", certFile_->text());
        add("key", keyFile_->text());
        // Written only for the exception; with verification on, the address says nothing about it.
        if (tls_->isChecked() && !verify_->isChecked()) add("verify", QStringLiteral("off"));
        break;
    }
    case 2:
        address = "modbus://" + modbusHost_->text().trimmed().toStdString() + ":" + std::to_string(modbusPort_->value()) +
                  "/" + std::to_string(unit_->value()) + "/" + table_->currentText().toStdString() + "/" +
                  std::to_string(address_->value());
        add("type", type_->currentText());
        add("order", order_->currentText());
        add("scale", QString::fromStdString(number(scale_->value())));
        add("offset", QString::fromStdString(number(offset_->value())));
        add("period", QString::fromStdString(number(period_->value())));
        break;
    // No source has no options either, so this returns before the stale time is added.
    default: return parseSource("none");
    }
    add("stale", QString::fromStdString(number(stale_->value())));
    return parseSource(address + query);
}

void SourceDialog::showSetting(const SourceSetting& setting) {
    stale_->setValue(setting.staleSeconds);
    if (const auto* m = std::get_if<MqttSource>(&setting.how)) {
        kind_->setCurrentIndex(1);
        mqttHost_->setText(q(m->host));
        // TLS is set before the port because its toggle may change the port. For a TLS source on
        // port 1883, the toggle moves the field to 8883 and the next line restores 1883; the other
        // way round, 8883 would remain.
        tls_->setChecked(m->tls);
        mqttPort_->setValue(m->port);
        topic_->setText(q(m->topic));
        jsonField_->setText(q(m->jsonField));
        user_->setText(q(m->user));
        caFile_->setText(q(m->caFile));
        certFile_->setText(q(m->certFile));
        keyFile_->setText(q(m->keyFile));
        verify_->setChecked(m->verifyPeer);
        // known() answers without asking the user, so merely opening the dialog brings up no
        // password prompt.
        if (passwords_ && !m->user.empty()) password_->setText(q(passwords_->known(setting)));
    } else if (const auto* b = std::get_if<ModbusSource>(&setting.how)) {
        kind_->setCurrentIndex(2);
        modbusHost_->setText(q(b->host));
        modbusPort_->setValue(b->port);
        unit_->setValue(b->unit);
        table_->setCurrentIndex(b->table == RegisterTable::Input ? 1 : 0);
        address_->setValue(b->address);
        type_->setCurrentIndex(static_cast<int>(b->type));
        order_->setCurrentIndex(b->order == WordOrder::Little ? 1 : 0);
        scale_->setValue(b->scale);
        offset_->setValue(b->offset);
        period_->setValue(b->periodSeconds);
    } else {
        kind_->setCurrentIndex(0);
    }
    pages_->setCurrentIndex(kind_->currentIndex());
    // Called outright because fields that already hold the setting's values emit no signal, and
    // the address line would then stay empty.
    fieldsChanged();
}

// Brings everything that depends on the fields up to date: the TLS fields' enabled state, the
// warning and the address line.
void SourceDialog::fieldsChanged() {
    const bool tls = tls_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(caFile_), static_cast<QWidget*>(certFile_),
                       static_cast<QWidget*>(keyFile_), static_cast<QWidget*>(verify_)})
        w->setEnabled(tls);
    tlsWarning_->setVisible(tls && !verify_->isChecked());
    const ParsedSource p = setting();
    // The address is written back from the parsed setting, not copied from the typed text, so the
    // user sees what was understood.
    address_line_->setText(p.setting ? q(sourceAddress(*p.setting)) : QStringLiteral("inválido: ") + q(p.error));
}

// Puts the fields' source in place for both "Testar" and "OK". A refused address changes neither
// the stored password nor the source.
bool SourceDialog::applyFields() {
    const ParsedSource p = setting();
    if (!p.setting) {
        result_->setText(QStringLiteral("Endereço recusado: ") + q(p.error));
        return false;
    }
    // The password is stored first, so it is already there when the source is set.
    if (passwords_ && !p.setting->none()) passwords_->store(*p.setting, password_->text().toStdString());
    // An equal setting is not set again, so "OK" right after a test leaves the tested source
    // undisturbed.
    if (!(*p.setting == live_.source(editor_))) live_.setSource(editor_, *p.setting);
    return true;
}

void SourceDialog::test() {
    if (!applyFields()) return;
    if (live_.source(editor_).none()) {
        result_->setText(QStringLiteral("Sem fonte: nada a testar."));
        return;
    }
    // Up to five seconds for a reading or a refusal; the window goes on meanwhile.
    result_->setText(QStringLiteral("Testando…"));
    QElapsedTimer waited;
    waited.start();
    // Looks about every 100 ms, running the event loop in between so that events are still
    // handled. It stops at the first state other than "aguardando" or after 5 s, and the line
    // below shows the full state either way. The comparison is with the text itself, so that word
    // must stay the same as in LiveSources.
    while (waited.elapsed() < 5000 && live_.shortState(editor_) == "aguardando") {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    result_->setText(q(live_.state(editor_)));
}

void SourceDialog::accept() {
    // A refused address keeps the dialog open, with the reason in the result label.
    if (applyFields()) QDialog::accept();
}

// Escape and the window's close button also end here, as QDialog routes both to reject(). The
// source is set back only if a test had replaced it.
void SourceDialog::reject() {
    if (!(live_.source(editor_) == before_)) live_.setSource(editor_, before_);
    QDialog::reject();
}

}  // namespace vorn::ui
