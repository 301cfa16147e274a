#include "mqtt_connector.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mosquitto.h>
#include <mutex>
#include <optional>
#include <thread>

#include "payload.h"
#include "retry_wait.h"

namespace vorn::sources {

namespace {

constexpr int kKeepAliveSeconds = 30;
constexpr int kLoopTimeoutMs = 200;  // how soon the loop sees that it is asked to stop

// What the network thread has for the window's thread, kept until the window takes it.
struct Mailbox {
    std::optional<double> value;
    int refusals = 0;
    std::string lastRefusal;
    std::optional<std::pair<LinkState, std::string>> link;
    bool posted = false;  // a call to take it waits on the window's thread
};

std::string connackText(int rc) {
    if (rc == 4 || rc == 5 || rc == 134 || rc == 135)
        return "usuário ou senha recusados pelo servidor (" + std::string(mosquitto_connack_string(rc)) + ")";
    return "o servidor recusou a conexão (" + std::string(mosquitto_connack_string(rc)) + ")";
}

// State shared by the connection (on the window's thread) and its network thread, which may
// outlive it by the time a blocking connect takes.
struct Shared {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    QObject* receiver = nullptr;  // on the window's thread; null once the connection is gone
    ReadingSink* sink = nullptr;
    Mailbox mail;
    MqttSource source;
    std::string password;
    std::string tlsError;  // the last TLS failure that the library logged
    std::string refusal;   // why the broker refused the last connection
    std::atomic<bool> accepted{false};  // the broker took a subscription since the loop last looked

    // On the network thread: hands `change` to the mailbox and has the window take it.
    template <typename Change>
    void post(Change&& change) {
        std::lock_guard hold(lock);
        change(mail);
        if (mail.posted || !receiver) return;
        mail.posted = true;
        QMetaObject::invokeMethod(receiver, [this] { deliver(); }, Qt::QueuedConnection);
    }

    // On the window's thread, while the receiver lives (a queued call dies with it).
    void deliver() {
        Mailbox m;
        {
            std::lock_guard hold(lock);
            m = std::exchange(mail, Mailbox{});
        }
        if (m.link) sink->link(m.link->first, m.link->second);
        if (m.refusals > 0) sink->refused(m.lastRefusal, m.refusals);
        if (m.value) sink->value(*m.value);
    }

    void link(LinkState state, std::string detail) {
        post([&](Mailbox& m) { m.link.emplace(state, std::move(detail)); });
    }

    // Waits, unless asked to stop first; whether to go on.
    bool pause(std::chrono::seconds wait) {
        std::unique_lock hold(lock);
        return !wake.wait_for(hold, wait, [this] { return stop; });
    }
    bool stopping() {
        std::lock_guard hold(lock);
        return stop;
    }
};

void onConnect(mosquitto* m, void* data, int rc) {
    auto& s = *static_cast<Shared*>(data);
    if (rc != 0) {
        std::lock_guard hold(s.lock);
        s.refusal = connackText(rc);
        return;
    }
    mosquitto_subscribe(m, nullptr, s.source.topic.c_str(), 1);
}

// Connected once the broker has taken the subscription: only from then on does a reading arrive.
void onSubscribe(mosquitto* m, void* data, int, int count, const int* granted) {
    auto& s = *static_cast<Shared*>(data);
    if (count < 1 || granted[0] >= 0x80) {  // 0x80: the broker refused the topic
        {
            std::lock_guard hold(s.lock);
            s.refusal = "o servidor recusou a assinatura do tópico “" + s.source.topic + "”";
        }
        mosquitto_disconnect(m);
        return;
    }
    s.accepted = true;
    s.link(LinkState::Connected, {});
}

void onMessage(mosquitto*, void* data, const mosquitto_message* message) {
    auto& s = *static_cast<Shared*>(data);
    const auto size = static_cast<std::size_t>(std::max(0, message->payloadlen));
    // The size is checked before the payload is looked at.
    const PayloadValue v = size > kMaxPayloadBytes
                               ? readPayload(std::string(kMaxPayloadBytes + 1, ' '), {})
                               : readPayload({static_cast<const char*>(message->payload), size}, s.source.jsonField);
    s.post([&](Mailbox& m) {
        if (v.value) {
            m.value = v.value;
        } else {
            ++m.refusals;
            m.lastRefusal = size > kMaxPayloadBytes ? "mensagem de " + std::to_string(size) +
                                                          " bytes, acima do limite de 64 KiB"
                                                    : v.refusal;
        }
    });
}

void onLog(mosquitto*, void* data, int level, const char* text) {
    if (level != MOSQ_LOG_ERR || !text) return;
    auto& s = *static_cast<Shared*>(data);
    if (std::strstr(text, "OpenSSL") || std::strstr(text, "TLS") || std::strstr(text, "certificate")) {
        std::lock_guard hold(s.lock);
        s.tlsError = text;
    }
}

std::string failure(Shared& s, int rc) {
    std::string tls, refusal;
    {
        std::lock_guard hold(s.lock);
        tls = std::exchange(s.tlsError, {});
        refusal = std::exchange(s.refusal, {});
    }
    if (!refusal.empty()) return refusal;
    if (!tls.empty() || rc == MOSQ_ERR_TLS)
        return "TLS recusado: o certificado do servidor não é confiável ou não é deste nome" +
               (tls.empty() ? std::string() : " (" + tls + ")");
    if (rc == MOSQ_ERR_ERRNO) return std::string("sem conexão: ") + std::strerror(errno);
    return std::string("sem conexão: ") + mosquitto_strerror(rc);
}

// The network thread: connects, runs the loop, and after each failure waits before trying again.
void run(std::shared_ptr<Shared> s) {
    const MqttSource& src = s->source;
    mosquitto* m = mosquitto_new(nullptr, true, s.get());
    if (!m) {
        s->link(LinkState::Failed, "sem memória para o cliente MQTT");
        return;
    }
    mosquitto_connect_callback_set(m, onConnect);
    mosquitto_subscribe_callback_set(m, onSubscribe);
    mosquitto_message_callback_set(m, onMessage);
    mosquitto_log_callback_set(m, onLog);
    if (!src.user.empty()) mosquitto_username_pw_set(m, src.user.c_str(), s->password.c_str());
    if (src.tls) {
        const char* ca = src.caFile.empty() ? nullptr : src.caFile.c_str();
        if (!ca) mosquitto_int_option(m, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
        const int rc = mosquitto_tls_set(m, ca, ca ? nullptr : "/etc/ssl/certs",
                                         src.certFile.empty() ? nullptr : src.certFile.c_str(),
                                         src.keyFile.empty() ? nullptr : src.keyFile.c_str(), nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            s->link(LinkState::Failed, "arquivos de TLS recusados: " + std::string(mosquitto_strerror(rc)));
            mosquitto_destroy(m);
            return;
        }
        if (!src.verifyPeer) {
            mosquitto_tls_opts_set(m, 0 /* SSL_VERIFY_NONE */, nullptr, nullptr);
            mosquitto_tls_insecure_set(m, true);
        }
    }
    RetryWait retry;
    bool connected = false;
    while (!s->stopping()) {
        int rc = connected ? mosquitto_reconnect(m) : mosquitto_connect(m, src.host.c_str(), src.port, kKeepAliveSeconds);
        connected = true;  // from now on the library keeps host and port
        while (rc == MOSQ_ERR_SUCCESS && !s->stopping()) {
            rc = mosquitto_loop(m, kLoopTimeoutMs, 1);
            if (s->accepted.exchange(false)) retry.succeeded();
        }
        if (s->stopping()) break;
        const auto wait = retry.next();
        s->link(LinkState::Failed, failure(*s, rc) + "; nova tentativa em " + std::to_string(wait.count()) + " s");
        if (!s->pause(wait)) break;
        s->link(LinkState::Waiting, {});
    }
    mosquitto_disconnect(m);
    mosquitto_destroy(m);
}

// The network threads, so that the program's end can wait for them: one still inside the library
// while the process tears down OpenSSL could crash it, and its per-thread state would be lost.
class NetworkThreads {
public:
    static NetworkThreads& instance() {
        static auto* threads = new NetworkThreads;  // never destroyed: a thread may end after exit begins
        return *threads;
    }

    void start(std::shared_ptr<Shared> shared) {
        std::lock_guard hold(lock_);
        joinEnded();
        Entry& entry = entries_.emplace_back();
        entry.thread = std::thread([this, &entry, shared = std::move(shared)]() mutable {
            run(std::move(shared));
            std::lock_guard ending(lock_);
            entry.ended = true;
            ended_.notify_all();
        });
    }

    bool finish(std::chrono::milliseconds wait) {
        std::unique_lock hold(lock_);
        const bool all = ended_.wait_for(hold, wait, [this] {
            return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.ended; });
        });
        joinEnded();  // the rest are still in a connect that has not given up, and are left to it
        return all;
    }

private:
    struct Entry {
        std::thread thread;
        bool ended = false;
    };
    // Under the lock. A thread that has ended its work is joined at once (only its exit is left).
    void joinEnded() {
        entries_.remove_if([](Entry& e) {
            if (e.ended) e.thread.join();
            return e.ended;
        });
    }

    std::mutex lock_;
    std::condition_variable ended_;
    std::list<Entry> entries_;  // a list: a thread keeps a reference to its own entry
};

class MqttConnection : public Connection {
public:
    MqttConnection(const MqttSource& source, const std::string& password, ReadingSink& sink)
        : shared_(std::make_shared<Shared>()) {
        static std::once_flag initialised;
        std::call_once(initialised, [] { mosquitto_lib_init(); });
        shared_->receiver = &receiver_;
        shared_->sink = &sink;
        shared_->source = source;
        shared_->password = password;
        NetworkThreads::instance().start(shared_);
    }
    ~MqttConnection() override {
        std::lock_guard hold(shared_->lock);
        shared_->stop = true;
        shared_->receiver = nullptr;
        shared_->wake.notify_all();
        // The thread ends on its own, at the latest when a connect under way gives up; it holds
        // what it needs, and the program's end waits for it (finishMqttThreads).
    }

private:
    QObject receiver_;  // a queued call to it dies with it
    std::shared_ptr<Shared> shared_;
};

}  // namespace

std::unique_ptr<Connection> MqttConnector::open(const SourceSetting& setting, const std::string& password, ReadingSink& sink) {
    const auto* m = std::get_if<MqttSource>(&setting.how);
    if (!m) return nullptr;
    return std::make_unique<MqttConnection>(*m, password, sink);
}

bool finishMqttThreads(std::chrono::milliseconds wait) { return NetworkThreads::instance().finish(wait); }

}  // namespace vorn::sources
