// MQTT sources through libmosquitto: each connection runs its own network loop on a thread of its
// own and hands its results to the window's thread through queued calls, coalesced there to the
// latest reading (a burst leaves one call waiting, not thousands). A lost or refused connection is
// tried again after a wait that doubles from 1 s to 60 s; mqtts verifies the broker's certificate
// and name unless the source turns that off.
#pragma once

#include <chrono>

#include "connection.h"

namespace vorn::sources {

class MqttConnector : public Connector {
public:
    std::unique_ptr<Connection> open(const SourceSetting& setting, const std::string& password, ReadingSink& sink) override;
};

// Waits up to `wait` for the network threads of the connections already closed to end, and joins
// them; whether every one did. The program calls it once its window is gone.
bool finishMqttThreads(std::chrono::milliseconds wait);

}  // namespace vorn::sources
