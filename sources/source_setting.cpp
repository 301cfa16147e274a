/*
 * Turns the text address of a source into a SourceSetting and a setting back into its address.
 * parseSource chooses a parser by the scheme; the parser cuts the text into views, and the helpers
 * check each piece and throw Refused at the first one that does not fit. parseSource catches that
 * and returns its text as the reason, so a refusal does not leave as an exception. sourceAddress
 * writes the names from the same tables that the parser reads, and leaves out optional values that
 * equal their defaults.
 */
#include "source_setting.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "utf8.h"

namespace vorn::sources {

namespace {

// A refused address; its text is the reason shown to the user.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The number must take up the whole text and lie from low to high, both included. from_chars skips
// no blanks and takes no leading '+', and it reports overflow as an error, so "80 ", "+80" and a
// number too long for Int are refused. `what` opens the message shown to the user.
template <typename Int>
Int wholeNumber(std::string_view text, Int low, Int high, const std::string& what) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw Refused(what + " deve ser um número inteiro de " + std::to_string(low) + " a " + std::to_string(high) +
                      " (veio '" + std::string(text) + "')");
    return value;
}

// from_chars ignores the locale: "7,5" stops at the comma and is refused, while "7.5" and "1e3"
// pass. It also reads "inf" and "nan", which is why isfinite is checked.
double finiteNumber(std::string_view text, const std::string& what) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw Refused(what + " deve ser um número com ponto decimal (veio '" + std::string(text) + "')");
    return value;
}

// The shortest text that reads back as the same double, so 0.1 gives "0.1" and an address written
// and parsed again keeps its value. The longest such text of a double, 24 characters, fits the
// buffer.
std::string shortest(double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

// The query's parameters, each at most once, each one that the scheme knows.
class Query {
public:
    // Cuts at '&', then at the first '=', so a value may hold further '=' signs. Values are taken
    // as they stand, without percent-decoding. An empty value is kept ("ca=" gives ""), and what
    // it means is left to the caller; a '&' at the very end is let pass, but an empty pair
    // elsewhere is refused.
    Query(std::string_view text, std::initializer_list<std::string_view> known) {
        while (!text.empty()) {
            const auto amp = text.find('&');
            const std::string_view pair = text.substr(0, amp);
            text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
            const auto eq = pair.find('=');
            if (eq == std::string_view::npos || eq == 0) throw Refused("parâmetro sem valor: '" + std::string(pair) + "'");
            const std::string key(pair.substr(0, eq));
            bool isKnown = false;
            for (auto k : known) isKnown = isKnown || k == key;
            if (!isKnown) throw Refused("parâmetro desconhecido: '" + key + "'");
            // emplace does not overwrite a key that is there, and its false result is what reveals
            // the repetition.
            if (!values_.emplace(key, std::string(pair.substr(eq + 1))).second)
                throw Refused("parâmetro repetido: '" + key + "'");
        }
    }
    // Null when the parameter was not given, which differs from given but empty. The pointer is
    // into the map and is good while the Query lives.
    const std::string* get(const std::string& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::string> values_;
};

// The host and port of "host:port" or "[v6]:port".
std::pair<std::string, int> hostAndPort(std::string_view authority, int defaultPort) {
    std::string_view host = authority, port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) throw Refused("endereço IPv6 sem ']'");
        // For "[::1]:502", close is 4: the host is the 3 characters "::1" and `after` is ":502".
        // The brackets are not kept; withHost puts them back.
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) throw Refused("esperado ':' depois de ']'");
        if (!after.empty()) port = after.substr(1);
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) throw Refused("falta o servidor");
    // The colon is let in for IPv6 addresses. The cast to unsigned char is needed because isalnum
    // is undefined for negative values, which the bytes of accented letters can be.
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == ':'))
            throw Refused("servidor com caractere inválido: '" + std::string(host) + "'");
    // The default holds only where the authority has no colon at all. "host:" has an empty port
    // and goes to wholeNumber, which refuses it.
    const int number = port.empty() && authority.find(':') == std::string_view::npos
                           ? defaultPort
                           : wholeNumber<int>(port, 1, 65535, "a porta");
    return {std::string(host), number};
}

// An IPv6 host gets its brackets back, without which its last group could not be told from the
// port: "::1" and 502 give "[::1]:502".
std::string withHost(const std::string& host, int port) {
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

double staleFrom(const Query& q) {
    const std::string* s = q.get("stale");
    if (!s) return kDefaultStaleSeconds;
    const double v = finiteNumber(*s, "o tempo sem leitura (stale)");
    if (v < 1 || v > 86400) throw Refused("o tempo sem leitura (stale) deve ficar entre 1 e 86400 s");
    return v;
}

// Cuts at the first '/', so the rest of the slashes belong to the topic: "host/plant/ph" has the
// topic "plant/ph". The query is cut off before the topic is checked, so file paths in it may hold
// '/', '+' or '#'.
SourceSetting parseMqtt(bool tls, std::string_view rest) {
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) throw Refused("falta o tópico depois do servidor");
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = rest.substr(slash + 1);
    std::string_view queryText;
    if (const auto q = path.find('?'); q != std::string_view::npos) {
        queryText = path.substr(q + 1);
        path = path.substr(0, q);
    }
    MqttSource m;
    m.tls = tls;
    m.port = tls ? 8883 : 1883;
    // The last '@' ends the user, so a user name may itself hold one: "a@b@host" is the user "a@b"
    // at "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = authority.substr(0, at);
        // A colon here means "user:password". It is refused because the address is written out
        // again as plain text by sourceAddress.
        if (user.find(':') != std::string_view::npos)
            throw Refused("a senha não vai no endereço: escreva-a no campo Senha, que a guarda no chaveiro");
        if (user.empty()) throw Refused("usuário vazio antes de '@'");
        m.user = std::string(user);
        authority = authority.substr(at + 1);
    }
    // The scheme's default port, set above, is read as an argument before tie overwrites it.
    std::tie(m.host, m.port) = hostAndPort(authority, m.port);
    if (path.empty()) throw Refused("falta o tópico depois do servidor");
    // '+' and '#' are MQTT's wildcards; with them one source would mix the readings of several
    // topics.
    if (path.find_first_of("+#") != std::string_view::npos) throw Refused("o tópico não pode ter curingas (+ ou #)");
    m.topic = std::string(path);
    const Query q(queryText, {"json", "ca", "cert", "key", "verify", "stale"});
    if (const auto* j = q.get("json")) {
        // Names are separated by single dots, so an empty name is refused at the start (".a"), at
        // the end ("a.") or in between ("a..b").
        if (j->empty() || j->front() == '.' || j->back() == '.' || j->find("..") != std::string::npos)
            throw Refused("campo JSON inválido: '" + *j + "' (por exemplo: leitura.valor)");
        m.jsonField = *j;
    }
    if (const auto* v = q.get("ca")) m.caFile = *v;
    if (const auto* v = q.get("cert")) m.certFile = *v;
    if (const auto* v = q.get("key")) m.keyFile = *v;
    // Both or neither. The check below relies on this: a key without a certificate has been
    // refused by then, so it looks at certFile alone.
    if (m.certFile.empty() != m.keyFile.empty()) throw Refused("o certificado do cliente precisa da sua chave (cert e key)");
    if (const auto* v = q.get("verify")) {
        if (*v != "on" && *v != "off") throw Refused("verify deve ser on ou off");
        m.verifyPeer = *v == "on";
    }
    if (!tls && (!m.caFile.empty() || !m.certFile.empty() || !m.verifyPeer))
        throw Refused("ca, cert, key e verify valem só com mqtts://");
    return {m, staleFrom(q)};
}

// The fallback holds only for a parameter that is absent; one given with an empty or unknown value
// is refused, with the accepted names listed in the message. Names are compared exactly, case
// included.
template <typename E>
E choice(const Query& q, const std::string& key, E fallback, std::initializer_list<std::pair<const char*, E>> names) {
    const std::string* v = q.get(key);
    if (!v) return fallback;
    std::string list;
    for (const auto& [name, value] : names) {
        if (*v == name) return value;
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    throw Refused(key + " deve ser um de: " + list + " (veio '" + *v + "')");
}

// These tables serve both choice, when an address is read, and nameOf, when it is written, so a
// name changed here changes in both directions and addresses saved with the old one are refused.
// The arrays behind the lists live as long as the lists themselves, to the end of the program.
const std::initializer_list<std::pair<const char*, RegisterType>> kTypes{
    {"int16", RegisterType::Int16}, {"uint16", RegisterType::Uint16}, {"int32", RegisterType::Int32},
    {"float32", RegisterType::Float32}};
const std::initializer_list<std::pair<const char*, WordOrder>> kOrders{{"big", WordOrder::Big},
                                                                       {"little", WordOrder::Little}};
const std::initializer_list<std::pair<const char*, RegisterTable>> kTables{{"holding", RegisterTable::Holding},
                                                                           {"input", RegisterTable::Input}};

// The reverse of choice. A value missing from the table gives "", which choice would refuse on
// reading, so a new enumerator needs its entry in the table.
template <typename E>
const char* nameOf(E value, std::initializer_list<std::pair<const char*, E>> names) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return "";
}

SourceSetting parseModbus(std::string_view rest) {
    std::string_view queryText;
    if (const auto q = rest.find('?'); q != std::string_view::npos) {
        queryText = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto slash = rest.find('/', start);
        // At the last part slash is npos, and the huge length that results is cut by substr to
        // what is left.
        parts.push_back(rest.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Host, unit, table and address. A slash at the end makes a fifth, empty part and is refused.
    if (parts.size() != 4) throw Refused("esperado modbus://servidor:porta/UNIDADE/holding|input/ENDEREÇO");
    ModbusSource m;
    std::tie(m.host, m.port) = hostAndPort(parts[0], 502);
    m.unit = wholeNumber<int>(parts[1], 0, 255, "a unidade");
    const Query q(queryText, {"type", "order", "scale", "offset", "period", "stale"});
    // The table comes from the path, not from the query; wrapping it as a parameter "t" lets
    // choice check it and word the refusal as for the others.
    m.table = choice(Query(std::string("t=") + std::string(parts[2]), {"t"}), "t", m.table, kTables);
    m.type = choice(q, "type", m.type, kTypes);
    // Read after the type, because a value of two registers must end within the 65536 that exist:
    // the last address is 65535 for int16 and 65534 for int32.
    m.address = wholeNumber<int>(parts[3], 0, 65536 - registerCount(m.type), "o endereço do registrador");
    m.order = choice(q, "order", m.order, kOrders);
    // Done after the order is read, so a misspelt order is still refused. Settings that differ
    // only in an order without effect become equal, and sourceAddress leaves it out for them.
    if (registerCount(m.type) == 1) m.order = WordOrder::Big;  // one word has no order
    if (const auto* v = q.get("scale")) m.scale = finiteNumber(*v, "a escala");
    if (const auto* v = q.get("offset")) m.offset = finiteNumber(*v, "o deslocamento (offset)");
    if (const auto* v = q.get("period")) {
        m.periodSeconds = finiteNumber(*v, "o período");
        if (m.periodSeconds < 0.1 || m.periodSeconds > 3600) throw Refused("o período deve ficar entre 0.1 e 3600 s");
    }
    return {m, staleFrom(q)};
}

}  // namespace

// Bounds the address in parseModbus and decides in both directions whether the word order matters,
// so a new type of two words must be added here as well as in kTypes.
int registerCount(RegisterType type) { return type == RegisterType::Int32 || type == RegisterType::Float32 ? 2 : 1; }

ParsedSource parseSource(std::string_view address) {
    try {
        if (!wellFormedUtf8(address)) throw Refused("o endereço não é texto UTF-8");
        if (address == "none") return {SourceSetting{}, {}};
        if (address.starts_with("mqtt://")) return {parseMqtt(false, address.substr(7)), {}};
        if (address.starts_with("mqtts://")) return {parseMqtt(true, address.substr(8)), {}};
        if (address.starts_with("modbus://")) return {parseModbus(address.substr(9)), {}};
        throw Refused("o endereço começa por mqtt://, mqtts:// ou modbus:// (ou é none)");
    } catch (const Refused& e) {
        return {std::nullopt, e.what()};
    }
}

// The port is written even when it is the default, and so is the Modbus type. Other parameters
// appear only where they differ from the default, compared exactly, which works because shortest()
// and finiteNumber bring back the same double. For example, a scale of 0.1 adds "scale=0.1" and a
// scale of 1 adds nothing.
std::string sourceAddress(const SourceSetting& setting) {
    std::string query;
    // The first parameter is led by '?' and the later ones by '&'. Values are not escaped, as
    // Query does not decode them.
    auto add = [&query](const std::string& key, const std::string& value) {
        query += (query.empty() ? "?" : "&") + key + "=" + value;
    };
    std::string out;
    if (const auto* m = std::get_if<MqttSource>(&setting.how)) {
        out = (m->tls ? "mqtts://" : "mqtt://") + (m->user.empty() ? "" : m->user + "@") + withHost(m->host, m->port) +
              "/" + m->topic;
        if (!m->jsonField.empty()) add("json", m->jsonField);
        if (!m->caFile.empty()) add("ca", m->caFile);
        if (!m->certFile.empty()) add("cert", m->certFile);
        if (!m->keyFile.empty()) add("key", m->keyFile);
        if (!m->verifyPeer) add("verify", "off");
    } else if (const auto* b = std::get_if<ModbusSource>(&setting.how)) {
        out = "modbus://" + withHost(b->host, b->port) + "/" + std::to_string(b->unit) + "/" + nameOf(b->table, kTables) +
              "/" + std::to_string(b->address);
        add("type", nameOf(b->type, kTypes));
        if (registerCount(b->type) == 2) add("order", nameOf(b->order, kOrders));
        if (b->scale != 1) add("scale", shortest(b->scale));
        if (b->offset != 0) add("offset", shortest(b->offset));
        if (b->periodSeconds != 1) add("period", shortest(b->periodSeconds));
    } else {
        // Returns before the stale time is looked at, since parseSource accepts "none" only
        // without a query.
        return "none";
    }
    if (setting.staleSeconds != kDefaultStaleSeconds) add("stale", shortest(setting.staleSeconds));
    return out + query;
}

}  // namespace vorn::sources
