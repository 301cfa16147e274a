// The form following its live sources, with a clock moved by hand and readings delivered as a
// connection would deliver them.
#include <gtest/gtest.h>

#include "main_form.h"

namespace vorn::sources {
namespace {

// Fixture that shows a fresh main form for each test and drives its live sources without a network
// or real time. The usual path is follow to set a source, a click on the sensor box to start
// following, deliver to pass a payload, and wait to let time go by.
class Following : public ::testing::Test {
protected:
    Following() {
        window.sources.setClock(clock);
        window.form.FormShow();
    }
    SlotControls& ph() { return window.form.slot(1); }  // entry pH: 2 to 12
    LiveSources& live() { return window.sources; }
    // The address must be one that parseSource accepts, since the setting is dereferenced without
    // a check. "none" is accepted too and takes the source away.
    void follow(const char* editor, const char* address) {
        live().setSource(editor, *parseSource(address).setting);
    }
    // arrive only records the payload; flush is what enters it in the form. flush does not wait
    // out flushDelay itself, so two deliveries at the same instant both enter.
    void deliver(const char* editor, const char* payload) {
        live().arrive(editor, payload);
        EXPECT_TRUE(live().flush().empty());
    }
    // refresh comes after the advance, so that the states are worked out for the new time.
    void wait(int seconds) {
        clock->advance(Millis(seconds * 1000));
        live().refresh();
    }

    // Declared before window, so it is built first and outlives the form that shares it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    MainForm window;
};

TEST_F(Following, WithoutASourceTheSensorBoxChangesNothingOfItsOwn) {
    ph().enabledBox.click();
    ph().sensorBox.click();
    EXPECT_FALSE(live().following("edtQ_PH_E"));
    EXPECT_FALSE(ph().editor.readOnly());
    ph().editor.type("8");
    EXPECT_EQ(ph().editor.text(), "8");
    EXPECT_EQ(live().state("edtQ_PH_E"), "sem fonte");
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "");
    // An hour is sixty times the default limit of 60 s, so a slot without a source would show here
    // if it counted as stale.
    wait(3600);
    EXPECT_FALSE(live().capturePause());
}

TEST_F(Following, AReadingEntersAsTheProgramSetsAValueAndTheUserCannotEdit) {
    ph().enabledBox.click();
    follow("edtQ_PH_E", "mqtt://127.0.0.1:1883/ph");
    ph().sensorBox.click();
    ASSERT_TRUE(live().following("edtQ_PH_E"));
    EXPECT_TRUE(ph().editor.readOnly());
    EXPECT_TRUE(ph().slider.readOnly());
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "aguardando");

    deliver("edtQ_PH_E", "7.5");
    EXPECT_EQ(ph().editor.text(), "7.50");
    // The slider counts hundredths: 7.50 is position 750.
    EXPECT_EQ(ph().slider.position(), 750);
    EXPECT_EQ(ph().zLabel.caption(), "Z: 0.983");
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "há 0 s");

    // Typing, stepping, sliding and the form's mouse handler are each tried, and none may move the
    // followed value.
    ph().editor.type("3");
    ph().editor.stepUp();
    ph().slider.slide(300);
    window.form.tcMouseDown(4);
    EXPECT_EQ(ph().editor.text(), "7.50");
    EXPECT_EQ(ph().slider.position(), 750);

    // Unticked, the value is the user's again where the last reading left it.
    ph().sensorBox.click();
    EXPECT_FALSE(ph().editor.readOnly());
    EXPECT_EQ(ph().editor.text(), "7.50");
    // With the box unticked the reading is kept but not entered: the text stays 7.50, and the 9
    // waits for the next tick of the box.
    deliver("edtQ_PH_E", "9");
    EXPECT_EQ(ph().editor.text(), "7.50");
    ph().editor.stepUp();
    EXPECT_EQ(ph().editor.text(), "7.51");
    // Ticked again, the last reading known enters at once.
    ph().sensorBox.click();
    // The flush enters the 9 kept above, which replaces the 7.51 that the user had stepped to.
    EXPECT_TRUE(live().flush().empty());
    EXPECT_EQ(ph().editor.text(), "9.00");
}

TEST_F(Following, AReadingOutsideTheRangeIsUsedClampedAndShownAsSuch) {
    follow("edtQ_PH_E", "mqtt://h/ph");
    ph().sensorBox.click();
    deliver("edtQ_PH_E", "20");
    EXPECT_EQ(ph().editor.text(), "12.00");
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "há 0 s (limitada)");
    // The value used is the clamped 12, while the long state still names the 20 that came in.
    EXPECT_NE(live().state("edtQ_PH_E").find("última leitura 20 (fora da faixa 2 a 12, usada limitada)"),
              std::string::npos);
    deliver("edtQ_PH_E", "7.254");
    EXPECT_EQ(ph().editor.text(), "7.25");
}

TEST_F(Following, AFlowFollowsAndItsLimitsMoveWithIt) {
    FlowControls& ve = window.form.flow(Flow::Ve);
    follow("edtV_E", "modbus://h/1/holding/0");
    ve.sensorBox->click();
    deliver("edtV_E", "5");
    EXPECT_EQ(ve.editor.text(), "5.00");
    // A reading moves the dependent limits as well as the text: 5 in Ve makes 5 the maximum of Vs.
    EXPECT_EQ(window.form.flow(Flow::Vs).editor.maxValue(), 5);
}

TEST_F(Following, ABurstIsCoalescedToTheLatestAtMostTenTimesASecond) {
    int pendingCalls = 0;
    live().onPending = [&] { ++pendingCalls; };
    follow("edtQ_PH_E", "mqtt://h/ph");
    ph().sensorBox.click();
    // The values run from 2.00 to 11.99, all inside the range. The last is 11.99, so the 8.25 sent
    // next shows that the latest reading wins.
    for (int i = 0; i < 10000; ++i) live().arrive("edtQ_PH_E", std::to_string(2 + (i % 1000) / 100.0));
    live().arrive("edtQ_PH_E", "8.25");
    // onPending fires when something first becomes pending, not per reading: 10001 arrivals give
    // one call, and the next comes only after a flush.
    EXPECT_EQ(pendingCalls, 1);
    EXPECT_EQ(live().flushDelay(), Millis(0));
    EXPECT_TRUE(live().flush().empty());
    EXPECT_EQ(ph().editor.text(), "8.25");
    EXPECT_FALSE(live().pending());

    live().arrive("edtQ_PH_E", "9");
    EXPECT_EQ(pendingCalls, 2);
    // At least 100 ms lie between two flushes. No time has passed since the last one, so the whole
    // wait remains; 40 ms later it is 60.
    EXPECT_EQ(live().flushDelay(), Millis(100));
    clock->advance(Millis(40));
    EXPECT_EQ(live().flushDelay(), Millis(60));
    clock->advance(Millis(60));
    EXPECT_EQ(live().flushDelay(), Millis(0));
}

TEST_F(Following, RefusedPayloadsAreCountedAndChangeNothing) {
    follow("edtQ_PH_E", "mqtt://h/ph?json=v");
    ph().sensorBox.click();
    deliver("edtQ_PH_E", "{\"v\": 8}");
    deliver("edtQ_PH_E", "garbage");
    // 70000 bytes exceed the 64 KiB limit, so the payload is refused for its size although it is
    // all digits.
    deliver("edtQ_PH_E", std::string(70000, '1').c_str());
    EXPECT_EQ(ph().editor.text(), "8.00");
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "recusada");
    EXPECT_NE(live().state("edtQ_PH_E").find("2 mensagens recusadas (a última: mensagem de 70000 bytes"),
              std::string::npos);
}

TEST_F(Following, AQuietSourceGoesStaleAndPausesTheCapture) {
    PeriodsPage& periods = window.periods;
    follow("edtQ_PH_E", "mqtt://h/ph?stale=10");
    ph().sensorBox.click();
    deliver("edtQ_PH_E", "7");
    periods.chkIntervalos.click();
    periods.btnIniciaTimer.click();
    periods.tmrIntervalos.tick();
    EXPECT_EQ(periods.periodCount(), 1);

    // The limit is inclusive: with stale=10 the source is still live at 9 s and stale at exactly
    // 10 s.
    wait(9);
    EXPECT_FALSE(live().stale("edtQ_PH_E"));
    wait(1);
    EXPECT_TRUE(live().stale("edtQ_PH_E"));
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "parada");
    EXPECT_EQ(window.sources.stbFontes().caption(),
              "Coleta automática em pausa: sem leitura recente de PH da Água, Entrada.");
    // A tick during the pause records no period, so the count stays at 1.
    periods.tmrIntervalos.tick();
    EXPECT_EQ(periods.periodCount(), 1);

    // The new reading alone lifts the pause and clears the caption, with no refresh in between;
    // the next tick records again.
    deliver("edtQ_PH_E", "7.1");
    EXPECT_FALSE(live().stale("edtQ_PH_E"));
    EXPECT_EQ(window.sources.stbFontes().caption(), "");
    periods.tmrIntervalos.tick();
    EXPECT_EQ(periods.periodCount(), 2);

    // A source not followed pauses nothing, however quiet.
    ph().sensorBox.click();
    wait(3600);
    EXPECT_FALSE(live().capturePause());
}

// A connector that records what it was asked to open and lets the test speak for the connection.
class RecordingConnector : public Connector {
public:
    // Counts itself in and out, so opened is the number of connections alive and shows when one is
    // released.
    struct Opened : Connection {
        Opened(RecordingConnector& c, ReadingSink& s) : connector(c), sink(s) { ++connector.opened; }
        ~Opened() override { --connector.opened; }
        RecordingConnector& connector;
        ReadingSink& sink;
    };
    // last does not own the connection: the caller does, and the pointer is good only until that
    // connection is closed.
    std::unique_ptr<Connection> open(const SourceSetting& setting, const std::string& pw, ReadingSink& s) override {
        address = sourceAddress(setting);
        password = pw;
        auto c = std::make_unique<Opened>(*this, s);
        last = c.get();
        return c;
    }
    int opened = 0;
    std::string address, password;
    Opened* last = nullptr;
};

TEST_F(Following, AConnectionIsOpenedPerSourceAndClosedWhenItChanges) {
    RecordingConnector connector;
    live().password = [](const SourceSetting&) { return std::string("s3cret"); };
    live().setConnector(&connector);
    EXPECT_EQ(connector.opened, 0);
    // The sensor box is never ticked in this test: having a source is enough to open its
    // connection, followed or not.
    follow("edtQ_PH_E", "mqtt://ana@h/ph");
    EXPECT_EQ(connector.opened, 1);
    EXPECT_EQ(connector.address, "mqtt://ana@h:1883/ph");
    EXPECT_EQ(connector.password, "s3cret");
    connector.last->sink.link(LinkState::Failed, "senha recusada");
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "erro");
    EXPECT_NE(live().state("edtQ_PH_E").find("erro de conexão: senha recusada"), std::string::npos);
    connector.last->sink.link(LinkState::Connected, {});
    EXPECT_EQ(live().shortState("edtQ_PH_E"), "conectado");
    follow("edtQ_PH_E", "none");
    EXPECT_EQ(connector.opened, 0);
    // The connector is local and dies before the fixture's form, so it is detached first.
    live().setConnector(nullptr);
}

}  // namespace
}  // namespace vorn::sources
