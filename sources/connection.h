// A live connection to a source, opened by a connector for one followed control. Whatever thread
// it runs on, it reports to its sink on the window's thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "source_setting.h"

namespace vorn::sources {

enum class LinkState { Waiting, Connected, Failed };

class ReadingSink {
public:
    virtual ~ReadingSink() = default;
    virtual void payload(std::string_view text) = 0;  // an MQTT message as it arrived
    virtual void value(double v) = 0;                 // a number read (Modbus, scaled)
    virtual void refused(std::string reason, int count) = 0;  // `count` readings that carried no number, the last's reason
    virtual void link(LinkState state, std::string detail) = 0;
};

// Closes on destruction; reports nothing afterwards.
class Connection {
public:
    virtual ~Connection() = default;
};

class Connector {
public:
    virtual ~Connector() = default;
    // The sink outlives the connection. `password` is "" for none.
    virtual std::unique_ptr<Connection> open(const SourceSetting& setting, const std::string& password, ReadingSink& sink) = 0;
};

}  // namespace vorn::sources
