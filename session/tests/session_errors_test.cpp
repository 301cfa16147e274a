// Files that are no valid session, and targets that cannot be written: each gets its message, the
// window stays as it was and a previous file stays as it was.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <nlohmann/json.hpp>

#include "child_process.h"
#include "json_tree.h"
#include "quoted.h"
#include "printer.h"
#include "session_commands.h"
#include "session_file.h"
#include "session_fixture.h"

namespace vorn::testing {

namespace {

using Json = nlohmann::ordered_json;

// The file of a window with two periods, as JSON to spoil.
Json validSession() {
    const auto window = shownWindow('.');
    scenario::Actions a(*window);
    a.click("btnAdicionaIntervalo");
    a.click("btnAdicionaIntervalo");
    return Json::parse(sessionText(*window));
}

std::string spoiled(const std::function<void(Json&)>& spoil) {
    Json file = validSession();
    spoil(file);
    return file.dump(2);
}

struct BadFile {
    const char* name;
    // Makes the file at the path (or whatever stands there).
    std::function<void(const std::filesystem::path&)> make;
    std::string message;  // after "Não foi possível abrir “bad.vorn”: "
    User reader = User::Same;  // who opens it
    char separator = '.';      // the window's
};

void writing(const std::filesystem::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::function<void(const std::filesystem::path&)> text(std::string bytes) {
    return [bytes](const std::filesystem::path& file) { writing(file, bytes); };
}
std::function<void(const std::filesystem::path&)> spoiling(std::function<void(Json&)> spoil) {
    return [spoil](const std::filesystem::path& file) { writing(file, spoiled(spoil)); };
}

// The valid file's text, edited as text.
std::function<void(const std::filesystem::path&)> editing(std::function<std::string(std::string)> edit) {
    return [edit](const std::filesystem::path& file) { writing(file, edit(validSession().dump(2))); };
}

// A value nested `depth` deep placed before the other fields, as a hostile file does it.
std::string nestedFirst(std::string text, std::size_t depth) {
    return text.insert(1, "\"deep\": " + std::string(depth, '[') + std::string(depth, ']') + ",");
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// "linha N, coluna C" of the valid file's last line, or of a line that many after it.
std::string lastLineAnd(int column, int linesAfter = 0) {
    const std::string whole = validSession().dump(2);
    const auto lines = std::count(whole.begin(), whole.end(), '\n') + 1 + linesAfter;
    return "linha " + std::to_string(lines) + ", coluna " + std::to_string(column);
}

std::string truncatedSession() {
    const std::string whole = validSession().dump(2);
    return whole.substr(0, whole.find("\"slots\""));
}

const BadFile kBadFiles[] = {
    {"Empty", text(""), "o arquivo está vazio"},
    {"Truncated", text(truncatedSession()),
     "o arquivo não é uma sessão do VORN: o texto JSON está incompleto ou malformado (linha 26, coluna 3)"},
    {"JsonArray", text("[1, 2, 3]\n"), "o arquivo não é uma sessão do VORN: o conteúdo não é um objeto JSON"},
    {"WrongFormatName", spoiling([](Json& f) { f["format"] = "Planilha"; }),
     "o arquivo não é uma sessão do VORN (falta o campo “format” com “VORN session”)"},
    {"NewerVersion", spoiling([](Json& f) { f["version"] = 99; }),
     "a sessão foi gravada por uma versão mais nova do programa (formato 99; esta versão lê até o formato 3)"},
    {"VersionTooLargeForANumber", editing([](std::string t) { return t.replace(t.find("\"version\": 3"), 12, "\"version\": 123456789012345678901234567890"); }),
     "a sessão foi gravada por uma versão mais nova do programa (formato 123456789012345678901234567890; esta versão lê até o formato 3)"},
    {"VersionWithAnExponent", editing([](std::string t) { return t.replace(t.find("\"version\": 3"), 12, "\"version\": 1E300"); }),
     "a sessão foi gravada por uma versão mais nova do programa (formato 1E300; esta versão lê até o formato 3)"},
    // A value is quoted as the file writes it, a number with an exponent too.
    {"HugeNumberQuotedAsWritten", editing([](std::string t) { return t.replace(t.find("\"Vd\": \"1000.00\""), 15, "\"Vd\": 1e308"); }),
     "o valor “1e308” de “Vd (l/s)” (flows.Vd) está fora do intervalo de 10 a 100000"},
    {"InstallationNameNotAText", spoiling([](Json& f) { f["installationName"] = 5; }),
     "o campo “installationName” deveria ser um texto"},
    {"InstallationNameTooLong", spoiling([](Json& f) { f["installationName"] = std::string(81, 'x'); }),
     "o nome da instalação em “installationName” deveria ter no máximo 80 caracteres, sem caracteres de controle"},
    {"InstallationNameWithALineBreak", spoiling([](Json& f) { f["installationName"] = "Estação\nNorte"; }),
     "o nome da instalação em “installationName” deveria ter no máximo 80 caracteres, sem caracteres de controle"},
    {"InstallationNameInTheSecondFormat", spoiling([](Json& f) {
         f["version"] = 2;
         f.erase("setIndexSettings");
         f["installationName"] = "Estação Norte";
     }),
     "o campo “installationName” não faz parte de uma sessão"},
    {"VersionZero", spoiling([](Json& f) { f["version"] = 0; }), "a versão de formato 0 não existe"},
    {"StringForANumber", spoiling([](Json& f) { f["periods"]["selectedRow"] = "1"; }),
     "o campo “periods.selectedRow” deveria ser um número inteiro"},
    {"TrueForAText", spoiling([](Json& f) { f["flows"]["Vd"] = true; }), "o campo “flows.Vd” deveria ser um texto"},
    {"FractionForAWholeNumber", spoiling([](Json& f) { f["version"] = 1.5; }), "o campo “version” deveria ser um número inteiro"},
    {"MissingField", spoiling([](Json& f) { f.erase("reuse"); }), "falta o campo “reuse”"},
    {"UnknownField", spoiling([](Json& f) { f["slots"][3]["colour"] = "azul"; }),
     "o campo “slots[3].colour” não faz parte de uma sessão"},
    {"NotANumber", spoiling([](Json& f) { f["slots"][0]["value"] = "7,21"; }),
     "o valor “7,21” de “PH da Água, Entrada” (slots[0].value) não é um número"},
    {"OutOfRange", spoiling([](Json& f) { f["flows"]["Ve"] = "400.5"; }),
     "o valor “400.5” de “Vazão de água na Entrada” (flows.Ve) está fora do intervalo de 0.5 a 400"},
    {"ExitFlowAboveEntryFlow", spoiling([](Json& f) { f["flows"]["Vs"] = "10.01"; }),
     "o valor “10.01” de “Vazão de água na saída” (flows.Vs) está fora do intervalo de 0.5 a 10"},
    // Vd takes 10 to 100000; the editor's characters do not include an exponent or a blank.
    {"Exponent", spoiling([](Json& f) { f["flows"]["Vd"] = "1e3"; }), "o valor “1e3” de “Vd (l/s)” (flows.Vd) não é um número"},
    {"Blank", spoiling([](Json& f) { f["flows"]["Vd"] = "1000 "; }), "o valor “1000 ” de “Vd (l/s)” (flows.Vd) não é um número"},
    // An editor at rest holds its range, or the two decimals of a bound it was clamped to: 20.00
    // is twice the entry flow of 10, "20.001" is neither.
    {"ReuseFlowJustAboveTwiceTheEntryFlow", spoiling([](Json& f) { f["flows"]["Vr"] = "20.001"; }),
     "o valor “20.001” de “Vazão de água para Reuso” (flows.Vr) está fora do intervalo de 0 a 20"},
    {"UnknownSlot", spoiling([](Json& f) { f["slots"][5]["code"] = 111; }),
     "nenhum parâmetro tem o código 111 de “slots[5].code”"},
    {"SlotMissing", spoiling([](Json& f) { f["slots"].erase(4); }), "a lista “slots” deveria ter 30 parâmetros, e tem 29"},
    {"TwoSlotsWithOneCode", spoiling([](Json& f) { f["slots"][4]["code"] = f["slots"][3]["code"]; }),
     "o parâmetro de código 4 aparece duas vezes em “slots”"},
    {"SliderOutOfRange", spoiling([](Json& f) { f["slots"][0]["slider"] = 1300; }),
     "a posição 1300 do controle deslizante de “PH da Água, Entrada” (slots[0].slider) está fora do intervalo de 200 a 1200"},
    // The reuse flow's slider reaches twice the entry flow's widest.
    {"ReuseSliderPastItsWidest", spoiling([](Json& f) { f["flowSliders"]["Vr"] = 80001; }),
     "a posição 80001 do controle deslizante de “Vazão de água para Reuso” (flowSliders.Vr) está fora do intervalo de 0 a 80000"},
    {"SliderMissing", spoiling([](Json& f) { f["slots"][2].erase("slider"); }), "falta o campo “slots[2].slider”"},
    {"SlidersInAFirstFormatFile", spoiling([](Json& f) { f["version"] = 1; }),
     "o campo “flowSliders” não faz parte de uma sessão"},
    {"ElevenPeriods", spoiling([](Json& f) {
         auto& rows = f["periods"]["rows"];
         while (rows.size() < 12) rows.push_back(rows[1]);
     }),
     "a tabela de períodos tem 11 períodos; cabem no máximo 10"},
    {"CellThatDoesNotParse", spoiling([](Json& f) { f["periods"]["rows"][2][3] = "0,846"; }),
     "a célula “0,846” da linha 2, coluna “Qe”, da tabela de períodos não é um número com três decimais"},
    {"CellWithFourDecimals", spoiling([](Json& f) { f["periods"]["rows"][1][5] = "0.9000"; }),
     "a célula “0.9000” da linha 1, coluna “Qs”, da tabela de períodos não é um número com três decimais"},
    {"CellWithTwoDecimals", spoiling([](Json& f) { f["periods"]["rows"][1][5] = "0.90"; }),
     "a célula “0.90” da linha 1, coluna “Qs”, da tabela de períodos não é um número com três decimais"},
    // Each column holds what the program writes there: a flow within its editor's widest range,
    // a quality from 0 to 1, VORNi from 0 to 1 or the failed index's -2.000.
    {"NegativeQuality", spoiling([](Json& f) { f["periods"]["rows"][2][3] = "-0.500"; }),
     "a célula “-0.500” do período 2, coluna “Qe”, da tabela de períodos está fora do intervalo de 0 a 1"},
    {"IndexAboveOne", spoiling([](Json& f) { f["periods"]["rows"][1][10] = "5.000"; }),
     "a célula “5.000” do período 1, coluna “VORNi”, da tabela de períodos está fora do intervalo de 0 a 1"},
    {"IndexBelowZeroButNotFailed", spoiling([](Json& f) { f["periods"]["rows"][1][10] = "-1.000"; }),
     "a célula “-1.000” do período 1, coluna “VORNi”, da tabela de períodos está fora do intervalo de 0 a 1"},
    {"EntryFlowPastItsEditor", spoiling([](Json& f) { f["periods"]["rows"][1][2] = "400.001"; }),
     "a célula “400.001” do período 1, coluna “Ve”, da tabela de períodos está fora do intervalo de 0.5 a 400"},
    {"DesignFlowBelowItsEditor", spoiling([](Json& f) { f["periods"]["rows"][2][6] = "9.990"; }),
     "a célula “9.990” do período 2, coluna “Vd”, da tabela de períodos está fora do intervalo de 10 a 100000"},
    // The settings the period-set index used, which the file keeps as exact numbers.
    {"SetIndexSettingNotANumber", spoiling([](Json& f) { f["setIndexSettings"]["Qs"] = "0,5"; }),
     "o valor “0,5” de “setIndexSettings.Qs” não é um número"},
    {"SetIndexSettingInfinite", spoiling([](Json& f) { f["setIndexSettings"]["Vf"] = "inf"; }),
     "o valor “inf” de “setIndexSettings.Vf” não é um número"},
    {"SetIndexSettingOutOfRange", spoiling([](Json& f) { f["setIndexSettings"]["Vd"] = "1"; }),
     "o valor “1” de “setIndexSettings.Vd” está fora do intervalo de 10 a 100000"},
    {"SetIndexSettingMissing", spoiling([](Json& f) { f["setIndexSettings"].erase("Vf"); }),
     "falta o campo “setIndexSettings.Vf”"},
    {"SetIndexSettingsInASecondFormatFile", spoiling([](Json& f) { f["version"] = 2; }),
     "o campo “setIndexSettings” não faz parte de uma sessão"},
    {"HeaderBlankWithPeriods", spoiling([](Json& f) { f["periods"]["rows"][0] = Json(std::vector<std::string>(11)); }),
     "a linha de títulos da tabela de períodos não é a do programa"},
    {"PeriodNumbersOutOfOrder", spoiling([](Json& f) { f["periods"]["rows"][2][0] = "1"; }),
     "o número de período “1” na linha 2 da tabela de períodos não segue os anteriores"},
    {"SelectionOutsideTheTable", spoiling([](Json& f) { f["periods"]["selectedRow"] = 3; }),
     "a linha selecionada 3 de “periods.selectedRow” não é um período da tabela"},
    {"SelectionInAnEmptyTable", spoiling([](Json& f) {
         f["periods"]["rows"] = Json::array({Json(std::vector<std::string>(11))});
         f["periods"]["selectedRow"] = 1;
     }),
     "a linha selecionada 1 de “periods.selectedRow” não é um período da tabela"},
    // Under the comma the message quotes the file's own text; the bounds are the window's numbers.
    {"OutOfRangeUnderTheComma", spoiling([](Json& f) { f["slots"][10]["value"] = "14.5"; }),
     "o valor “14.5” de “PH da Água, Saída” (slots[10].value) está fora do intervalo de 0 a 14", User::Same, ','},
    {"NumberOutOfRange", spoiling([](Json& f) { f["flows"]["Ve"] = 400.5; }),
     "o valor “400.5” de “Vazão de água na Entrada” (flows.Ve) está fora do intervalo de 0.5 a 400"},
    // A number too small for a double keeps its text, which has an exponent; one too large is no JSON
    // that the parser reads.
    {"NumberTooSmallForADouble", editing([](std::string t) { return t.replace(t.find("\"0.00\""), 6, "1e-400"); }),
     "o valor “1e-400” de “Coliformes fecais, Entrada” (slots[1].value) não é um número"},
    {"WholeNumberTooSmallForADouble", editing([](std::string t) { return t.replace(t.find("\"version\": 3"), 12, "\"version\": 1e-400"); }),
     "o campo “version” deveria ser um número inteiro"},
    {"TimerOutOfRange", spoiling([](Json& f) { f["timerSeconds"] = 0; }),
     "o valor “0” de “Segundos” (timerSeconds) está fora do intervalo de 0.01 a 500"},
    // Odd and hostile files: each is refused before any value is built, and quickly.
    // The root object is the first level.
    {"NestedTooDeep", editing([](std::string t) { return nestedFirst(std::move(t), 50000); }),
     "o texto JSON aninha listas e objetos em mais de 32 níveis (linha 1, coluna 41)"},
    {"NestedJustTooDeep", editing([](std::string t) { return nestedFirst(std::move(t), kMaxJsonNesting); }),
     "o texto JSON aninha listas e objetos em mais de 32 níveis (linha 1, coluna 41)"},
    // An escaped quote does not end a text: the lists after it are counted.
    {"NestedTooDeepAfterAnEscapedQuote",
     editing([](std::string t) { return nestedFirst(std::move(t), 50000).insert(1, "\"note\": \"a\\\"b\", "); }),
     "o texto JSON aninha listas e objetos em mais de 32 níveis (linha 1, coluna 57)"},
    {"NestedAsDeepAsAllowed", editing([](std::string t) { return nestedFirst(std::move(t), kMaxJsonNesting - 1); }),
     "o campo “deep” não faz parte de uma sessão"},
    {"LongValue", spoiling([](Json& f) { f["slots"][0]["value"] = std::string(1'000'000, '7'); }),
     "o valor “" + std::string(kQuotedCharacters, '7') + "…” de “PH da Água, Entrada” (slots[0].value) não é um número"},
    {"LongValueOfWideCharacters", spoiling([](Json& f) { f["slots"][0]["value"] = repeated("á", 50); }),
     "o valor “" + repeated("á", kQuotedCharacters) + "…” de “PH da Água, Entrada” (slots[0].value) não é um número"},
    {"NulInAKey", spoiling([](Json& f) { f["slots"][3][std::string("a\0b", 3)] = 1; }),
     "o campo “slots[3].a\\u0000b” não faz parte de uma sessão"},
    {"FieldTwice", editing([](std::string t) { return t.insert(1, "\"reuse\": true,"); }), "o campo “reuse” aparece duas vezes"},
    {"ColumnsCountCharacters", text("{\"nome\": \"Água çã\", x}"),
     "o arquivo não é uma sessão do VORN: o texto JSON está incompleto ou malformado (linha 1, coluna 21)"},
    {"OnlyAByteOrderMark", text("\xEF\xBB\xBF"), "o arquivo está vazio"},
    {"ByteOrderMarkAndBlanks", text("\xEF\xBB\xBF \r\n"), "o arquivo está vazio"},
    {"DataAfterANul", editing([](std::string t) { return t + std::string("\0{}", 3); }),
     "há dados depois do fim da sessão (" + lastLineAnd(2) + ")"},
    {"DataAfterTheEnd", editing([](std::string t) { return t + "\n{}"; }), "há dados depois do fim da sessão (" + lastLineAnd(1, 1) + ")"},
    {"NulInsideTheText", text(std::string("{\"format\": \"VORN\0 session\"}", 27)),
     "o arquivo não é uma sessão do VORN: o texto JSON está incompleto ou malformado (linha 1, coluna 17)"},
    {"LargerThanASession",
     [](const std::filesystem::path& file) { writing(file, validSession().dump(2) + std::string(kMaxSessionBytes, ' ')); },
     "o arquivo é grande demais (mais de 1 MiB)"},
    // Sparse: the file takes no room on the disk, and only its first MiB is ever read.
    {"TwoGigabytes", [](const std::filesystem::path& file) {
         writing(file, "{");
         std::filesystem::resize_file(file, std::uintmax_t{2} << 30);
     },
     "o arquivo é grande demais (mais de 1 MiB)"},
    {"Pipe", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     "é um pipe, não um arquivo"},
    {"LinkToADevice", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
     "é um dispositivo, não um arquivo"},
    {"InvalidUtf8", text("{\"format\": \"VORN session\", \"x\": \"\xC3\x28\"}"),
     "o texto não está em UTF-8 (linha 1, coluna 34)"},
    {"Directory", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
     "é uma pasta, não um arquivo"},
    {"Missing", [](const std::filesystem::path&) {}, "o arquivo ou a pasta não existe"},
    // Reading /proc/self/mem at offset 0 fails with an I/O error, for root too.
    {"ReadError", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/proc/self/mem", file); },
     "erro de leitura ou gravação no dispositivo"},
    {"NoPermission",
     [](const std::filesystem::path& file) {
         writing(file, validSession().dump(2));
         std::filesystem::permissions(file, std::filesystem::perms::none);
     },
     "não há permissão de acesso", User::Unprivileged},
};

void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class BadFileTest : public FolderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsRefusedWithItsMessageAndTheWindowStaysAsItWas) {
    const BadFile& bad = GetParam();
    const auto file = folder / "bad.vorn";
    bad.make(file);
    if (bad.reader == User::Unprivileged) {
        // Permissions do not keep root from reading a file: an unprivileged user opens it. The
        // window is checked with the other files, refused before anything is built as this one.
        handOver(folder);
        EXPECT_EQ(inChildProcess(User::Unprivileged,
                                 [&] {
                                     try {
                                         openSession(file, '.', "1.2.3");
                                         return std::string("opened");
                                     } catch (const SessionError& e) {
                                         return std::string(e.what());
                                     }
                                 }),
                  "Não foi possível abrir “bad.vorn”: " + bad.message + ".");
        return;
    }

    EXPECT_THROW(
        try { openSession(file, bad.separator, "1.2.3"); } catch (const SessionError& e) {
            EXPECT_EQ(e.what(), "Não foi possível abrir “bad.vorn”: " + bad.message + ".");
            throw;
        },
        SessionError);

    // The runner's window, with something set, stays the very window it was.
    std::unique_ptr<MainForm> window = shownWindow(bad.separator);
    scenario::Actions actions(*window);
    actions.type("edtV_E", decimal("12.5", bad.separator));
    actions.leave("edtV_E");  // the open's commit of the edit changes nothing then
    const MainForm* before = window.get();
    const auto lines = scenario::printWindow(*window);
    EXPECT_EQ(openCommand(window, file, "1.2.3"), ErrorBoxes{"Não foi possível abrir “bad.vorn”: " + bad.message + "."});
    EXPECT_EQ(window.get(), before);
    EXPECT_EQ(scenario::printWindow(*window), lines);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// Limits the size of the files this process writes, as a full disk would, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

// A write that fails half way (the disk full) leaves the previous file and no temporary one.
TEST_F(FolderTest, AFailedWriteLeavesThePreviousFile) {
    const auto file = folder / "session.vorn";
    write(file, "the previous session");
    const auto window = shownWindow('.');
    {
        const FileSizeLimit limit(100);
        try {
            saveSession(*window, file);
            ADD_FAILURE() << "the write was not stopped";
        } catch (const SessionError& e) {
            EXPECT_STREQ(e.what(), "Não foi possível gravar “session.vorn”: o arquivo ficaria grande demais.");
        }
    }
    EXPECT_EQ(contents(file), "the previous session");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// Targets where no file can be written, for root too: a path through a file, a folder.
TEST_F(FolderTest, ATargetThatCannotBeWrittenIsRefused) {
    write(folder / "plain", "a file");
    const auto window = shownWindow('.');
    EXPECT_EQ(saveCommand(*window, folder / "plain" / "session.vorn"),
              ErrorBoxes{"Não foi possível gravar “session.vorn”: o caminho passa por algo que não é uma pasta."});
    std::filesystem::create_directory(folder / "folder.vorn");
    EXPECT_EQ(saveCommand(*window, folder / "folder.vorn"),
              ErrorBoxes{"Não foi possível gravar “folder.vorn”: é uma pasta, não um arquivo."});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "folder.vorn"));
    EXPECT_EQ(contents(folder / "plain"), "a file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

// A new file gets the usual mode; a file written over keeps its own.
TEST_F(FolderTest, ASavedFileKeepsTheModeOfTheFileItReplaces) {
    const auto window = shownWindow('.');
    const auto file = folder / "session.vorn";
    write(file, "old");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    saveSession(*window, file);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
    EXPECT_EQ(contents(file), sessionText(*window));
}

}  // namespace

}  // namespace vorn::testing
