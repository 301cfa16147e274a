// Modbus TCP sources against a Qt SerialBus server in the test: each type and word order, a
// server that never answers, and a port where nothing listens.
#include <gtest/gtest.h>

#include <QModbusTcpServer>
#include <QTcpServer>
#include <QTcpSocket>

#include "modbus_connector.h"
#include "net_fixture.h"

namespace vorn::sources {
namespace {

using testing::RecordingSink;
using testing::freePort;
using testing::waitFor;

// Checks what a Modbus connection reports, with the server living on the test's own thread. The
// server answers only while events are processed, so each test waits through waitFor instead of
// sleeping. Fixture tests put words into the register map, open a source address built on the
// fixture's port, and read the values, link states and refusals that a RecordingSink collected.
// The failure test needs no Modbus server: it uses a port with no listener and a plain TCP server
// that stays silent.
class ModbusTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::application();
        QModbusDataUnitMap map;
        // Both tables hold the 100 registers 0 to 99; an address past them is outside the map and
        // gets an error answer.
        map.insert(QModbusDataUnit::HoldingRegisters, {QModbusDataUnit::HoldingRegisters, 0, 100});
        map.insert(QModbusDataUnit::InputRegisters, {QModbusDataUnit::InputRegisters, 0, 100});
        server.setMap(map);
        // The unit that the tests' addresses name in their first path part, as in /1/holding/0.
        server.setServerAddress(1);
        port = freePort();
        server.setConnectionParameter(QModbusDevice::NetworkAddressParameter, QStringLiteral("127.0.0.1"));
        server.setConnectionParameter(QModbusDevice::NetworkPortParameter, port);
        ASSERT_TRUE(server.connectDevice()) << server.errorString().toStdString();
    }
    void TearDown() override {
        // The server frees what it keeps for a client once it sees that client go: let it see them.
        waitFor([] { return false; }, 300);
        server.disconnectDevice();
    }

    // Dereferences the parse result unchecked, so `rest` must form an address that parseSource
    // accepts.
    SourceSetting setting(const std::string& rest) {
        return *parseSource("modbus://127.0.0.1:" + std::to_string(port) + rest).setting;
    }
    // The words land in consecutive registers from `address` on, in the order given.
    void set(QModbusDataUnit::RegisterType table, int address, std::initializer_list<quint16> words) {
        int at = address;
        for (quint16 w : words) server.setData(table, static_cast<quint16>(at++), w);
    }

    QModbusTcpServer server;
    int port = 0;
};

TEST_F(ModbusTest, EachTypeAndWordOrderIsRead) {
    set(QModbusDataUnit::HoldingRegisters, 0, {0x4148, 0x0000});  // 12.5 as a float32, high word first
    set(QModbusDataUnit::HoldingRegisters, 2, {0x0000, 0x4148});  // the same, low word first
    set(QModbusDataUnit::HoldingRegisters, 4, {0xFFFF, 0xFFFE});  // -2 as an int32
    set(QModbusDataUnit::HoldingRegisters, 6, {0xFFFE, 0xFFFF});  // -2, low word first
    set(QModbusDataUnit::InputRegisters, 8, {0xFF9C});            // -100 as an int16
    set(QModbusDataUnit::InputRegisters, 9, {725});               // 7.25 with a scale of 0.01
    // The word 0xFF9C at input register 8 serves three cases: 65436 as uint16, 65436 - 65536 =
    // -100 as int16, and -100 * 0.5 + 60 = 10 with scale and offset.
    const std::pair<const char*, double> cases[] = {
        {"/1/holding/0?type=float32&order=big", 12.5},    {"/1/holding/2?type=float32&order=little", 12.5},
        {"/1/holding/4?type=int32&order=big", -2},        {"/1/holding/6?type=int32&order=little", -2},
        {"/1/input/8?type=int16", -100},                  {"/1/input/8?type=uint16", 65436},
        {"/1/input/9?type=uint16&scale=0.01", 7.25},      {"/1/input/8?type=int16&scale=0.5&offset=60", 10},
    };
    ModbusConnector connector;
    for (const auto& [address, expected] : cases) {
        RecordingSink sink;
        // The sink is declared before the connection, so it is destroyed after it and outlives the
        // reference the connection was opened with.
        auto connection = connector.open(setting(address), {}, sink);
        ASSERT_TRUE(waitFor([&] { return !sink.values.empty(); })) << address << ": " << sink.lastFailure;
        EXPECT_DOUBLE_EQ(sink.values.front(), expected) << address;
        EXPECT_EQ(sink.state, LinkState::Connected);
    }
}

TEST_F(ModbusTest, ReadEveryPeriodAndAnUnknownUnitOrAddressIsRefused) {
    ModbusConnector connector;
    RecordingSink sink;
    set(QModbusDataUnit::HoldingRegisters, 10, {1});
    auto connection = connector.open(setting("/1/holding/10?period=0.1"), {}, sink);
    // The first reading has to arrive before the register changes; it also makes sure that
    // values.back() below has an element to return.
    ASSERT_TRUE(waitFor([&] { return sink.values.size() >= 1; }));
    set(QModbusDataUnit::HoldingRegisters, 10, {2});
    ASSERT_TRUE(waitFor([&] { return sink.values.back() == 2; }));

    RecordingSink outside;
    // 500 is a valid address for the parser but lies beyond the 100 mapped registers, so the
    // refusal has to come from the server's answer.
    auto beyond = connector.open(setting("/1/holding/500"), {}, outside);
    ASSERT_TRUE(waitFor([&] { return outside.refusals > 0; }));
    EXPECT_NE(outside.lastRefusal.find("recusou a leitura"), std::string::npos) << outside.lastRefusal;
}

TEST(ModbusFailures, ARefusedConnectionAndAServerThatNeverAnswers) {
    testing::application();
    ModbusConnector connector(300);
    RecordingSink refused;
    // freePort closes its probe before returning, so nothing listens on this number when the
    // connection is tried.
    const int nobody = freePort();
    auto a = connector.open(*parseSource("modbus://127.0.0.1:" + std::to_string(nobody) + "/1/holding/0").setting, {}, refused);
    ASSERT_TRUE(waitFor([&] { return refused.state == LinkState::Failed; }));
    EXPECT_NE(refused.lastFailure.find("sem conexão"), std::string::npos) << refused.lastFailure;
    EXPECT_NE(refused.lastFailure.find("nova tentativa em 1 s"), std::string::npos) << refused.lastFailure;
    // The wait grows: 1 s, then 2 s.
    ASSERT_TRUE(waitFor([&] { return refused.lastFailure.find("em 2 s") != std::string::npos; }, 5000))
        << refused.lastFailure;

    QTcpServer silent;  // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    std::vector<QTcpSocket*> kept;
    // nextPendingConnection returns sockets that stay children of the server. The vector owns
    // nothing, and the connections stay open until `silent` is destroyed.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { kept.push_back(silent.nextPendingConnection()); });
    RecordingSink waiting;
    auto b = connector.open(*parseSource("modbus://127.0.0.1:" + std::to_string(silent.serverPort()) + "/1/holding/0").setting,
                            {}, waiting);
    ASSERT_TRUE(waitFor([&] { return waiting.state == LinkState::Failed; }));
    EXPECT_EQ(waiting.lastFailure, "o servidor não respondeu a tempo");
    EXPECT_TRUE(waiting.values.empty());
}

}  // namespace
}  // namespace vorn::sources
