// Modbus TCP sources through Qt SerialBus's client, asynchronous on the window's thread: a register
// (or two) read every period, a reply that does not come within the timeout counted as a failure,
// and a lost or refused connection tried again after a wait that doubles from 1 s to 60 s.
#pragma once

#include "connection.h"

namespace vorn::sources {

class ModbusConnector : public Connector {
public:
    // `timeoutMs`: how long a reply may take.
    explicit ModbusConnector(int timeoutMs = 1000) : timeoutMs_(timeoutMs) {}
    std::unique_ptr<Connection> open(const SourceSetting& setting, const std::string& password, ReadingSink& sink) override;

private:
    int timeoutMs_;
};

// Both kinds of source, each through its own connector.
class NetworkConnector : public Connector {
public:
    std::unique_ptr<Connection> open(const SourceSetting& setting, const std::string& password, ReadingSink& sink) override;

private:
    ModbusConnector modbus_;
};

}  // namespace vorn::sources
