/*
 * Polls one Modbus register value over TCP and reports it to a sink, reconnecting by itself after
 * a failure. A successful connection triggers the first read, which also starts the poll timer; a
 * lost or refused one goes through failed(), which stops polling and arms the reconnect timer.
 * Everything runs as callbacks on one thread, so plain flags are enough to keep the state. A reply
 * that fails while the connection stands is reported, but polling goes on.
 */
#include "modbus_connector.h"

#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusTcpClient>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <vector>

#include "mqtt_connector.h"
#include "payload.h"
#include "retry_wait.h"

namespace vorn::sources {

namespace {

// Every handler has client_ as its context object, so Qt drops the handlers and the queued single
// shots when client_ is destroyed, and none runs on a dead connection.
class ModbusConnection : public Connection {
public:
    ModbusConnection(const ModbusSource& source, int timeoutMs, ReadingSink& sink)
        : source_(source), sink_(sink) {
        client_.setConnectionParameter(QModbusDevice::NetworkAddressParameter, QString::fromStdString(source.host));
        client_.setConnectionParameter(QModbusDevice::NetworkPortParameter, source.port);
        client_.setTimeout(timeoutMs);
        // A request that gets no reply is not repeated by the client; the next poll asks again.
        client_.setNumberOfRetries(0);
        QObject::connect(&client_, &QModbusClient::stateChanged, &client_, [this](QModbusDevice::State state) {
            if (state == QModbusDevice::ConnectedState) {
                retry_.succeeded();
                sink_.link(LinkState::Connected, {});
                read();
            } else if (state == QModbusDevice::UnconnectedState && !closing_) {
                // The error that closed it is told after the state: looked at once both are in.
                const bool wasConnected = connected_;
                // The flag is captured by value because connected_ is already false by the time
                // this runs. It picks the message when no error text came: closed by the server,
                // or never connected.
                QTimer::singleShot(0, &client_, [this, wasConnected] {
                    failed(!lastError_.empty() ? lastError_
                           : wasConnected      ? "conexão fechada pelo servidor"
                                               : "sem conexão: o servidor recusou ou não respondeu");
                });
            }
            connected_ = state == QModbusDevice::ConnectedState;
        });
        QObject::connect(&client_, &QModbusClient::errorOccurred, &client_, [this](QModbusDevice::Error error) {
            // Only connection errors are kept here; timeouts and protocol errors are reported from
            // the reply in read().
            if (error == QModbusDevice::ConnectionError) lastError_ = "sem conexão: " + client_.errorString().toStdString();
        });
        // The fraction of a millisecond is cut off: 0.5 s gives 500.
        poll_.setInterval(static_cast<int>(source.periodSeconds * 1000));
        QObject::connect(&poll_, &QTimer::timeout, &client_, [this] { read(); });
        reconnect_.setSingleShot(true);
        QObject::connect(&reconnect_, &QTimer::timeout, &client_, [this] { connect(); });
        connect();
    }
    ~ModbusConnection() override {
        // Set before disconnecting, so that the resulting unconnected state is not taken for a
        // failure to retry.
        closing_ = true;
        client_.disconnectDevice();
    }

private:
    void connect() {
        // Otherwise an earlier attempt's error could be given as the reason for this one's
        // failure.
        lastError_.clear();
        if (!client_.connectDevice()) failed("sem conexão: " + client_.errorString().toStdString());
    }

    void failed(std::string why) {
        // Polling resumes from read() once a connection succeeds. The reconnect timer is
        // single-shot, and starting it again while it runs replaces the earlier attempt.
        poll_.stop();
        const auto wait = retry_.next();
        sink_.link(LinkState::Failed, why + "; nova tentativa em " + std::to_string(wait.count()) + " s");
        reconnect_.start(static_cast<int>(std::chrono::milliseconds(wait).count()));
    }

    void read() {
        // The poll timer can still tick between the loss of the connection and failed() stopping
        // it.
        if (client_.state() != QModbusDevice::ConnectedState) return;
        if (!poll_.isActive()) poll_.start();
        // Ticks that come while a reply is awaited are skipped, not queued: with a period of 200
        // ms and a reply after 700 ms, the ticks at 200, 400 and 600 ms send nothing.
        if (waiting_) return;  // one request at a time
        const QModbusDataUnit unit(source_.table == RegisterTable::Input ? QModbusDataUnit::InputRegisters
                                                                         : QModbusDataUnit::HoldingRegisters,
                                   source_.address, static_cast<quint16>(registerCount(source_.type)));
        QModbusReply* reply = client_.sendReadRequest(unit, source_.unit);
        // No request went out, so waiting_ stays false and the next tick tries again.
        if (!reply) {
            sink_.refused("pedido de leitura recusado: " + client_.errorString().toStdString(), 1);
            return;
        }
        waiting_ = true;
        auto done = [this, reply] {
            waiting_ = false;
            // Deferred because this may run inside the reply's own finished signal; the reply can
            // still be read below.
            reply->deleteLater();
            if (reply->error() == QModbusDevice::NoError) {
                const QList<quint16> values = reply->result().values();
                const std::vector<std::uint16_t> words(values.begin(), values.end());
                const PayloadValue v = registerValue(words, source_);
                if (v.value) sink_.value(*v.value);
                else sink_.refused(v.refusal, 1);
            } else if (reply->error() == QModbusDevice::TimeoutError) {
                // The connection itself is left open and no reconnect is started; a later good
                // reply brings a value.
                sink_.link(LinkState::Failed, "o servidor não respondeu a tempo");
            } else if (reply->error() == QModbusDevice::ProtocolError) {
                // The server did answer, with an exception, so this counts as a refused reading
                // and not as a failed link.
                sink_.refused("o servidor recusou a leitura: " + reply->errorString().toStdString(), 1);
            } else {
                sink_.link(LinkState::Failed, reply->errorString().toStdString());
            }
        };
        // A reply that is already finished will not emit the signal again, and waiting_ would then
        // stay true and stop all further reads.
        if (reply->isFinished()) done();
        else QObject::connect(reply, &QModbusReply::finished, &client_, done);
    }

    // A copy, since polls and reconnections use it long after open() has returned.
    ModbusSource source_;
    ReadingSink& sink_;
    RetryWait retry_;
    std::string lastError_;
    bool waiting_ = false;
    bool closing_ = false;
    bool connected_ = false;
    QModbusTcpClient client_;  // after what its handlers use; goes first
    QTimer poll_, reconnect_;
};

}  // namespace

// The password is not used for Modbus. A setting of another kind gives null, that is, no
// connection.
std::unique_ptr<Connection> ModbusConnector::open(const SourceSetting& setting, const std::string&, ReadingSink& sink) {
    const auto* m = std::get_if<ModbusSource>(&setting.how);
    if (!m) return nullptr;
    return std::make_unique<ModbusConnection>(*m, timeoutMs_, sink);
}

std::unique_ptr<Connection> NetworkConnector::open(const SourceSetting& setting, const std::string& password, ReadingSink& sink) {
    // The temporary connector may go at once: the connection it returns keeps its own copies and
    // no reference to it.
    if (std::holds_alternative<MqttSource>(setting.how)) return MqttConnector().open(setting, password, sink);
    return modbus_.open(setting, password, sink);
}

}  // namespace vorn::sources
