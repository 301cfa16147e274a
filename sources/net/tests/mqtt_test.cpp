// MQTT sources against a real mosquitto that the test starts on 127.0.0.1 at free ports, with a
// password file, and a TLS listener whose certificates the test makes with openssl.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "main_form.h"
#include "mqtt_connector.h"
#include "net_fixture.h"

// Starts one broker for the whole suite and opens connections to it through MqttConnector,
// checking what reaches a RecordingSink or, in the flood test, the window. Results come as calls
// queued to the test's thread, so a test sees them only while waitFor runs the event loop. A test
// waits for the Connected state before it publishes, because the broker does not keep these
// messages for a later subscriber. The connections are locals of the test bodies, closed before
// TearDown waits for their network threads.
extern char** environ;

// Under LeakSanitizer, about one run of the TLS test in forty under load ends with a few
// certificates reported lost that OpenSSL allocated below libmosquitto, after every client was
// destroyed and its thread joined. The program never allocates inside libcrypto itself, so only
// leaks from there are let pass.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libcrypto.so\n"; }

namespace vorn::sources {
namespace {

using testing::RecordingSink;
using testing::freePort;
using testing::waitFor;
namespace fs = std::filesystem;

// Blocks until the shell command ends, and the event loop stands still meanwhile; 0 means that the
// command succeeded.
int run(const std::string& command) { return std::system(command.c_str()); }

// Owns a temporary folder, with the keys, configuration and log, and the broker process that reads
// them. stop() and start() can be called in turn: the folder and both ports stay the same, so a
// client finds the broker again where it was.
class Broker {
public:
    // The files must exist before start(), since the broker reads them as it comes up. The checks
    // here are EXPECT, as gtest's ASSERT returns from the function and cannot be used in a
    // constructor; start() is a void function and can use it.
    Broker() {
        // mkdtemp writes the folder's final name over the X's, so it needs a string that it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "vorn-mqtt-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        const std::string f = folder_.string();
        // A test CA, the broker's certificate for 127.0.0.1 signed by it, and a CA that signed nothing.
        const std::string quiet = " >/dev/null 2>&1";
        EXPECT_EQ(run("cd " + f + " && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=vorn-test-ca"
                      " -keyout ca.key -out ca.crt" + quiet), 0);
        // The clients connect by IP address, so the certificate carries that address as a
        // subjectAltName of type IP; without it the check of the broker's name would fail even
        // with the right CA. The steps are joined by &&, so one that fails makes the whole command
        // fail.
        EXPECT_EQ(run("cd " + f + " && openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout server.key"
                      " -out server.csr" + quiet + " && printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext &&"
                      " openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2"
                      " -extfile san.ext -out server.crt" + quiet), 0);
        EXPECT_EQ(run("cd " + f + " && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=other-ca"
                      " -keyout other.key -out other.crt" + quiet), 0);
        EXPECT_EQ(run("mosquitto_passwd -b -c " + f + "/passwd operador segredo" + quiet), 0);
        // Chosen once and written into the configuration, so that a broker started again listens
        // on the same ports.
        port = freePort();
        tlsPort = freePort();
        // With per_listener_settings false, the password file and the ban on anonymous clients
        // hold for both listeners. "user root" keeps a broker started as root from changing to an
        // account that could not enter this folder, which mkdtemp makes for its owner alone. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // start().
        std::ofstream(folder_ / "broker.conf") << "per_listener_settings false\n"
                                               << "allow_anonymous false\n"
                                               << "password_file " << f << "/passwd\n"
                                               << "persistence false\n"
                                               << "user root\n"
                                               << "listener " << port << " 127.0.0.1\n"
                                               << "listener " << tlsPort << " 127.0.0.1\n"
                                               << "cafile " << f << "/ca.crt\n"
                                               << "certfile " << f << "/server.crt\n"
                                               << "keyfile " << f << "/server.key\n";
        start();
    }
    // The broker is ended before its folder is removed, as it still writes its log there.
    ~Broker() {
        stop();
        fs::remove_all(folder_);
    }
    void start() {
        const std::string conf = (folder_ / "broker.conf").string();
        const std::string log = (folder_ / "broker.log").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Appends, so that the log of a broker started again follows that of the one before it.
        posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        // /usr/sbin is often not in an ordinary user's PATH; a name without a slash is looked up
        // there by posix_spawnp.
        const char* mosquitto = fs::exists("/usr/sbin/mosquitto") ? "/usr/sbin/mosquitto" : "mosquitto";
        std::vector<char*> argv{const_cast<char*>(mosquitto), const_cast<char*>("-c"), const_cast<char*>(conf.c_str()),
                                nullptr};
        // posix_spawnp returns the error number itself, so 0 is success. The argument list ends in
        // a null pointer, and its strings live until the call is over.
        ASSERT_EQ(posix_spawnp(&pid_, mosquitto, &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // Listening once a client can connect.
        ASSERT_TRUE(waitFor([&] { return publish("vorn/probe", "0") == 0; }, 10000));
    }
    // Without the guard, kill would be given -1 or 0, which signal many processes at once. waitpid
    // returns once the broker has ended, so its ports are given up before a start() that follows,
    // and no zombie is left. Setting -1 makes a second call, such as the destructor's, do nothing.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Returns 0 once mosquitto_pub has succeeded. The topic and the message stand in single quotes
    // for the shell: JSON with its double quotes passes unchanged, but neither may hold a single
    // quote.
    int publish(const std::string& topic, const std::string& message, const std::string& options = "") const {
        return run("mosquitto_pub -h 127.0.0.1 -p " + std::to_string(port) + " -u operador -P segredo -t '" + topic +
                   "' -m '" + message + "' " + options + " >/dev/null 2>&1");
    }
    // Each line of the file a message of its own.
    int publishLines(const std::string& topic, const fs::path& lines) const {
        return run("mosquitto_pub -h 127.0.0.1 -p " + std::to_string(port) + " -u operador -P segredo -t '" + topic +
                   "' -l < " + lines.string() + " >/dev/null 2>&1");
    }
    std::string file(const char* name) const { return (folder_ / name).string(); }
    const fs::path& folder() const { return folder_; }

    int port = 0, tlsPort = 0;

private:
    fs::path folder_;
    pid_t pid_ = -1;
};

// The broker is shared because making its keys takes time; the connector is new for each test and,
// as a member, outlives the connections that the test body holds.
class MqttTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::application();
        broker = new Broker;
    }
    // The test's connections are closed by now; their threads end before the process does.
    void TearDown() override { EXPECT_TRUE(finishMqttThreads(std::chrono::seconds(5))); }
    static void TearDownTestSuite() {
        delete broker;
        broker = nullptr;
    }
    // The optional is dereferenced at once, so the topic and user must be ones that parseSource
    // accepts. The password is not part of the address and goes to open() by itself.
    static SourceSetting plain(const std::string& topic, const std::string& user = "operador") {
        return *parseSource("mqtt://" + user + "@127.0.0.1:" + std::to_string(broker->port) + "/" + topic).setting;
    }
    static SourceSetting tls(const std::string& topic, const char* ca) {
        return *parseSource("mqtts://operador@127.0.0.1:" + std::to_string(broker->tlsPort) + "/" + topic +
                            "?ca=" + broker->file(ca))
                    .setting;
    }
    // Connected and subscribed: a message published now arrives.
    static bool connected(const RecordingSink& sink) { return sink.state == LinkState::Connected; }

    static Broker* broker;
    MqttConnector connector;
};
Broker* MqttTest::broker = nullptr;

TEST_F(MqttTest, ReadingsAreFollowedPlainAndInAJsonField) {
    RecordingSink sink;
    // The sink is declared before its connection and so destroyed after it, since the connection
    // keeps a reference to it.
    auto c = connector.open(plain("plant/ph"), "segredo", sink);
    ASSERT_TRUE(waitFor([&] { return connected(sink); })) << sink.lastFailure;
    ASSERT_EQ(broker->publish("plant/ph", "7.25"), 0);
    ASSERT_TRUE(waitFor([&] { return !sink.values.empty(); }));
    EXPECT_EQ(sink.values.back(), 7.25);

    RecordingSink json;
    auto j = connector.open(*parseSource("mqtt://operador@127.0.0.1:" + std::to_string(broker->port) +
                                         "/plant/od?json=leitura.valor").setting,
                            "segredo", json);
    ASSERT_TRUE(waitFor([&] { return connected(json); }));
    ASSERT_EQ(broker->publish("plant/od", R"({"leitura": {"valor": 88.5}})"), 0);
    ASSERT_TRUE(waitFor([&] { return !json.values.empty(); }));
    EXPECT_EQ(json.values.back(), 88.5);
}

TEST_F(MqttTest, AWrongPasswordIsRefusedWithItsMessage) {
    RecordingSink sink;
    auto c = connector.open(plain("plant/ph"), "errada", sink);
    ASSERT_TRUE(waitFor([&] { return sink.state == LinkState::Failed; })) << sink.links.size();
    // Searched for, not compared, as the text goes on with the library's own reason and the wait
    // before the next try.
    EXPECT_NE(sink.lastFailure.find("usuário ou senha recusados pelo servidor"), std::string::npos) << sink.lastFailure;
}

TEST_F(MqttTest, TlsVerifiesTheBrokerAndRefusesAnUntrustedCertificate) {
    RecordingSink trusted;
    auto a = connector.open(tls("tls/ph", "ca.crt"), "segredo", trusted);
    ASSERT_TRUE(waitFor([&] { return connected(trusted); })) << trusted.lastFailure;
    // Published through the plain listener: both listeners belong to one broker, so the message
    // still reaches the subscriber on the TLS one.
    ASSERT_EQ(broker->publish("tls/ph", "6.5"), 0);
    ASSERT_TRUE(waitFor([&] { return !trusted.values.empty(); }));
    EXPECT_EQ(trusted.values.back(), 6.5);

    RecordingSink untrusted;
    // The same broker and password as above, but a CA that did not sign its certificate, so the
    // failure can come from the verification alone.
    auto b = connector.open(tls("tls/ph", "other.crt"), "segredo", untrusted);
    ASSERT_TRUE(waitFor([&] { return untrusted.state == LinkState::Failed; }));
    EXPECT_NE(untrusted.lastFailure.find("TLS recusado"), std::string::npos) << untrusted.lastFailure;
    EXPECT_TRUE(untrusted.values.empty());
}

TEST_F(MqttTest, GarbageAndOversizedPayloadsAreRefusedAndCounted) {
    RecordingSink sink;
    auto c = connector.open(plain("plant/tb"), "segredo", sink);
    ASSERT_TRUE(waitFor([&] { return connected(sink); }));
    ASSERT_EQ(broker->publish("plant/tb", "turvo"), 0);
    ASSERT_TRUE(waitFor([&] { return sink.refusals == 1; }));
    EXPECT_EQ(sink.lastRefusal, "a mensagem não é um número");
    const fs::path big = broker->folder() / "big.txt";
    // 70000 bytes is above the limit of 65536. The text is made of digits, so it is the size that
    // gets it refused, not its content.
    std::ofstream(big) << std::string(70000, '1');
    ASSERT_EQ(run("mosquitto_pub -h 127.0.0.1 -p " + std::to_string(broker->port) +
                  " -u operador -P segredo -t plant/tb -f " + big.string() + " >/dev/null 2>&1"), 0);
    ASSERT_TRUE(waitFor([&] { return sink.refusals == 2; }));
    EXPECT_EQ(sink.lastRefusal, "mensagem de 70000 bytes, acima do limite de 64 KiB");
    EXPECT_TRUE(sink.values.empty());
}

// Last: the broker goes away and comes back.
TEST_F(MqttTest, ZTheBrokerStoppedAndStartedAgainIsReconnected) {
    RecordingSink sink;
    auto c = connector.open(plain("plant/p"), "segredo", sink);
    ASSERT_TRUE(waitFor([&] { return connected(sink); }));
    broker->stop();
    ASSERT_TRUE(waitFor([&] { return sink.state == LinkState::Failed; }));
    // The subscription that was taken set the wait back to its first value, so the first failure
    // after it announces 1 s.
    EXPECT_NE(sink.lastFailure.find("nova tentativa em 1 s"), std::string::npos) << sink.lastFailure;
    broker->start();
    // The wait doubles while the broker is away (1, 2, 4, 8 s), so the next try may come well
    // after the broker listens again; 20 s leaves room for it.
    ASSERT_TRUE(waitFor([&] { return connected(sink); }, 20000)) << sink.lastFailure;
    // Arrives only if the client subscribed again after reconnecting, which onConnect does on each
    // accepted connection.
    ASSERT_EQ(broker->publish("plant/p", "3.5"), 0);
    ASSERT_TRUE(waitFor([&] { return !sink.values.empty(); }));
    EXPECT_EQ(sink.values.back(), 3.5);
}

// A flood of 10,000 messages: the window's thread gets a handful of calls, the last value wins.
TEST_F(MqttTest, AFloodIsCoalescedAndTheLastValueWins) {
    MainForm window;
    window.form.FormShow();
    LiveSources& live = window.sources;
    live.password = [](const SourceSetting&) { return std::string("segredo"); };
    live.setConnector(&connector);
    // Nothing is done when a reading is pending: the loop below asks pending() itself and counts
    // its flushes.
    live.onPending = [&] {};
    live.setSource("rmFloatSpinEdit11", plain("plant/vq"));  // the entry free variable: 0 to 100
    window.form.slot(10).sensorBox.click();
    ASSERT_TRUE(waitFor([&] { return live.shortState("rmFloatSpinEdit11") == "conectado"; }));
    const fs::path lines = broker->folder() / "flood.txt";
    {
        // The block closes the stream, so the whole file is written before mosquitto_pub reads it.
        // The flood's values end in .5 and stay from 0.5 to 99.5, within the entry's range; 42.25
        // is not among them, so seeing it means that the last message arrived.
        std::ofstream out(lines);
        for (int i = 1; i <= 10000; ++i) out << (i % 100) << ".5\n";
        out << "42.25\n";
    }
    int flushes = 0;
    // The window's thread is blocked here until the lines are sent. Readings that arrive meanwhile
    // overwrite one another in the mailbox, with a single call queued to take them.
    ASSERT_EQ(broker->publishLines("plant/vq", lines), 0);
    ASSERT_TRUE(waitFor([&] {
        if (live.pending()) {
            ++flushes;
            EXPECT_TRUE(live.flush().empty());
        }
        return window.form.slot(10).editor.text() == "42.25";
    }));
    EXPECT_LT(flushes, 10000);
    live.setConnector(nullptr);
}

}  // namespace
}  // namespace vorn::sources
