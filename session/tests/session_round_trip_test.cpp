// A session saved and opened again: every input and every result shown is as it was, whichever
// decimal separators the two windows use, and saving the opened window gives the same bytes.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "printer.h"
#include "session_commands.h"
#include "session_changes.h"
#include "session_file.h"
#include "session_fixture.h"

namespace vorn::testing {

namespace {

using scenario::Actions;

// A user's session touching every kind of input: flows with typed and slid values, slots enabled,
// typed, sensed and disabled again, the switches, the timer's seconds with its editor disabled
// again, and a periods table with a gap in its numbers and a selection.
void scriptedSession(MainForm& window, char d) {
    Actions a(window);
    const auto ok = [](const ErrorBoxes& errors) { ASSERT_TRUE(errors.empty()) << errors.front(); };
    ok(a.show());
    ok(a.click("chkReuso"));
    ok(a.type("edtV_E", decimal("15.5", d)));
    ok(a.type("edtV_S", decimal("12.25", d)));
    ok(a.slide("trkV_Reuso", 300));
    ok(a.type("edtVd", "2000"));
    ok(a.type("edtVf", decimal("5000.5", d)));
    ok(a.type("edtQd", decimal("0.95", d)));
    ok(a.click("dxCheckbox2"));    // the entry flow's "Sensor"
    ok(a.click("chkQ_QH_E"));      // slot 1 enabled
    ok(a.type("edtQ_PH_E", decimal("7.5", d)));
    ok(a.click("dxCheckbox9"));    // its "Sensor"
    ok(a.click("dxCheckbox40"));   // slot 204 enabled: its 5.00 drives the slider
    ok(a.type("rmFloatSpinEdit12", decimal("4.5", d)));  // slot 201, enabled at start
    ok(a.click("dxCheckbox34"));   // and disabled again
    ok(a.slide("rmTrackBar8", 2550));  // slot 110
    ok(a.click("chkIntervalos"));
    ok(a.type("edtTimer", decimal("2.5", d)));
    ok(a.click("chkIntervalos"));  // the editor keeps 2.50 while disabled
    for (int i = 0; i < 3; ++i) {
        ok(a.click("btnAdicionaIntervalo"));
        ok(a.up("edtV_E"));
    }
    ok(a.select(2));
    ok(a.click("btnExcluir"));
    ok(a.select(2));
    ok(a.click("lblMnuDiagrama"));
}

// What two windows must agree on: everything but the chart's last curve, which follows the last
// lookup made rather than anything the user set.
std::vector<std::string> shown(const MainForm& window) {
    std::vector<std::string> lines = scenario::printWindow(window);
    std::erase_if(lines, [](const std::string& line) {
        return line.starts_with("tc.curve") || line.starts_with("tc.points") || line.starts_with("tc.title") ||
               line.starts_with("tc.marked") || line.starts_with("lblGrafico.caption");
    });
    return lines;
}

// The lines that one window shows and the other does not, each marked with its window: empty when
// they agree.
std::string differences(const MainForm& saved, const MainForm& opened) {
    std::vector<std::string> a = shown(saved), b = shown(opened), out;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::string text;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    for (const auto& line : out) text += "saved:  " + line + "\n";
    out.clear();
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(out));
    for (const auto& line : out) text += "opened: " + line + "\n";
    return text;
}

struct Separators {
    char saved, opened;
};

class RoundTrip : public FolderTest, public ::testing::WithParamInterface<Separators> {};

TEST_P(RoundTrip, OpensAsSavedAndSavesTheSameBytes) {
    const auto [saved, opened] = GetParam();
    MainForm original(saved, "1.2.3");
    scriptedSession(original, saved);
    ASSERT_EQ(original.periods.periodCount(), 2);
    const auto file = folder / "session.vorn";
    saveSession(original, file);
    const std::string bytes = contents(file);
    EXPECT_EQ(bytes, sessionText(original));

    std::optional<std::string> fault;
    const auto reopened = openSession(file, opened, "1.2.3", &fault);
    EXPECT_FALSE(fault) << *fault;
    // The same session entered by hand in a window with the opening separator.
    MainForm reference(opened, "1.2.3");
    scriptedSession(reference, opened);
    EXPECT_EQ(shown(*reopened), shown(reference));
    EXPECT_EQ(reopened->form.pgControle().activePage(), "tabDiagrama");
    EXPECT_FALSE(reopened->form.tc().visible());
    EXPECT_EQ(reopened->periods.btnIniciaTimer.caption(), "Iniciar");

    const auto again = folder / "again.vorn";
    saveSession(*reopened, again);
    EXPECT_EQ(contents(again), bytes);
}

INSTANTIATE_TEST_SUITE_P(Separators, RoundTrip,
                         ::testing::Values(Separators{'.', '.'}, Separators{',', ','}, Separators{',', '.'},
                                           Separators{'.', ','}),
                         [](const auto& test) {
                             const auto name = [](char c) { return c == ',' ? std::string("Comma") : std::string("Point"); };
                             return "Saved" + name(test.param.saved) + "Opened" + name(test.param.opened);
                         });

// The numbers of the file have a point whatever the window's separator.
TEST_F(FolderTest, NumbersAreWrittenWithAPoint) {
    MainForm window(',', "1.2.3");
    scriptedSession(window, ',');
    const std::string text = sessionText(window);
    EXPECT_NE(text.find("\"Ve\": \"17.00\""), std::string::npos) << text;  // 15.5 and three steps of 0.5
    EXPECT_NE(text.find("\"timerSeconds\": \"2.5\""), std::string::npos);
    EXPECT_NE(text.find("\"value\": \"7.5\""), std::string::npos);
    EXPECT_NE(text.find("\"5000.500\""), std::string::npos);  // Vf in the periods table
}

// A fresh window saved and opened is a fresh window, the chart's curve aside; with no period ever
// taken the period title stays empty.
TEST_F(FolderTest, AFreshWindowOpensAsAFreshWindow) {
    const auto fresh = shownWindow('.');
    fresh->form.menuLabel(Page::Diagrama).click();
    const auto file = folder / "fresh.vorn";
    saveSession(*fresh, file);
    const auto reopened = openSession(file, '.', "1.2.3");
    EXPECT_EQ(shown(*reopened), shown(*fresh));
    EXPECT_EQ(reopened->form.lblTitulo2().caption(), "");
}

// After the last period is deleted the grid shows the header as a normal row, and the period
// title the empty set: so it opens.
TEST_F(FolderTest, ATableEmptiedByDeletesOpensEmptied) {
    const auto window = shownWindow('.');
    Actions a(*window);
    a.click("btnAdicionaIntervalo");
    a.click("btnExcluir");
    const auto file = folder / "emptied.vorn";
    saveSession(*window, file);
    const auto reopened = openSession(file, '.', "1.2.3");
    EXPECT_EQ(reopened->periods.grdPeriodos.row(0), kPeriodsHeader);
    EXPECT_EQ(reopened->periods.grdPeriodos.fixedRows(), 0);
    EXPECT_EQ(reopened->form.lblTitulo2().caption(), "Períodos: 0. VORNt: 0.000.");
    EXPECT_EQ(sessionText(*reopened), sessionText(*window));
}

// Settings changed after the last period (Qd lowered below the periods' exit quality, Vd
// raised): the file keeps the settings the period-set index used, so the window opens with the
// list and the title shown when it was saved, and no fault.
TEST_F(FolderTest, SettingsChangedAfterTheLastPeriodOpenAsShown) {
    const auto window = shownWindow('.');
    Actions a(*window);
    a.type("edtVf", "100000");  // its shortest text has an exponent: 1e+05
    a.click("btnAdicionaIntervalo");
    a.type("edtV_E", "20");
    a.click("btnAdicionaIntervalo");
    a.type("edtQd", "0.05");
    a.type("edtVd", "5000");
    const auto file = folder / "changed.vorn";
    saveSession(*window, file);
    std::optional<std::string> fault;
    const auto reopened = openSession(file, '.', "1.2.3", &fault);
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(fault) << *fault;
    EXPECT_EQ(reopened->form.lblTitulo2().caption(), window->form.lblTitulo2().caption());
    EXPECT_EQ(reopened->periods.lbxVORNt.lines(), window->periods.lbxVORNt.lines());
    EXPECT_EQ(sessionText(*reopened), sessionText(*window));
}

// A file of an earlier format holds no such settings: the index is computed with those of the
// moment, and a fault of it is told as an error box over the window would tell it.
TEST_F(FolderTest, AnEarlierFormatComputesTheIndexWithTheSettingsOfTheMoment) {
    const auto window = shownWindow('.');
    Actions a(*window);
    a.click("btnAdicionaIntervalo");
    a.type("edtQd", "0.05");
    auto json = nlohmann::ordered_json::parse(sessionText(*window));
    json["version"] = 2;
    json.erase("setIndexSettings");
    const auto file = folder / "fault.vorn";
    write(file, json.dump(2));
    std::optional<std::string> fault;
    const auto reopened = openSession(file, '.', "1.2.3", &fault);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(fault, std::optional<std::string>(std::string(kInvalidOperation) +
                                                "\nA qualidade média de saída dos períodos, 0.900, passa de Qd, "
                                                "0.050: CAIs não pode ser calculado."));
    EXPECT_EQ(reopened->periods.grdPeriodos.row(1), window->periods.grdPeriodos.row(1));
    EXPECT_EQ(reopened->form.flow(Flow::Qd).editor.text(), "0.05");
    // The menu's command tells the opened window's fault as its box.
    std::unique_ptr<MainForm> opened;
    EXPECT_EQ(openCommand(*window, file, "1.2.3", opened), ErrorBoxes{*fault});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->periods.grdPeriodos.row(1), window->periods.grdPeriodos.row(1));
}

// The reuse switch rewrites Qd from its slider, so opening sets it before Qd: a Qd typed with a
// third decimal, which its slider cannot hold, opens as saved.
TEST_F(FolderTest, ReuseOnWithAQdOfThreeDecimalsOpensAsSaved) {
    const auto window = shownWindow('.');
    Actions a(*window);
    a.click("chkReuso");
    a.type("edtQd", "0.955");
    a.click("lblMnuDiagrama");  // the page an opened window shows
    const auto file = folder / "reuse.vorn";
    saveSession(*window, file);
    const auto reopened = openSession(file, '.', "1.2.3");
    EXPECT_EQ(reopened->form.flow(Flow::Qd).editor.text(), "0.955");
    EXPECT_EQ(differences(*window, *reopened), "");
}

// Where every slider stands, by name.
std::map<std::string, int> sliderPositions(const MainForm& window) {
    std::map<std::string, int> positions;
    for (const auto& [name, control] : window.form.controls())
        if (const auto* slider = dynamic_cast<const Slider*>(control)) positions[name] = slider->position();
    return positions;
}

// Sliders that do not follow their editors keep their positions: a disabled slot's, the exit and
// reuse flows' that the entry flow's limits left past their maxima, Qd's below the minimum that
// the exit quality set.
TEST_F(FolderTest, EverySliderKeepsItsPosition) {
    const auto window = shownWindow('.');
    Actions a(*window);
    a.click("dxCheckbox40");  // slot 204 enabled: its 5.00 moves the slider to 500
    a.click("dxCheckbox40");  // and disabled again
    a.type("edtV_E", "20");
    a.slide("trkV_S", 1500);
    a.slide("trkV_Reuso", 3000);
    a.type("edtV_E", "12");
    a.slide("trkQd", 50);
    a.slide("rmTrackBar8", 3660);  // Qs = 0.634: Qd's slider minimum 64
    a.click("lblMnuDiagrama");
    ASSERT_EQ(window->form.slot(204).slider.position(), 500);
    ASSERT_EQ(window->form.flow(Flow::Vs).slider.position(), 1500);
    ASSERT_EQ(window->form.flow(Flow::Qd).slider.minValue(), 64);
    const auto file = folder / "sliders.vorn";
    saveSession(*window, file);
    const auto reopened = openSession(file, '.', "1.2.3");
    EXPECT_EQ(sliderPositions(*reopened), sliderPositions(*window));
}

// A file of the first format, which holds no sliders, opens: the sliders stand where entering the
// values puts them.
TEST_F(FolderTest, AFileOfTheFirstFormatOpens) {
    const auto window = shownWindow('.');
    Actions a(*window);
    a.click("dxCheckbox40");
    a.click("dxCheckbox40");
    a.type("rmFloatSpinEdit12", "4.5");
    auto json = nlohmann::ordered_json::parse(sessionText(*window));
    json["version"] = 1;
    json.erase("flowSliders");
    for (auto& slot : json["slots"]) slot.erase("slider");
    const auto file = folder / "first.vorn";
    write(file, json.dump(2));
    const auto reopened = openSession(file, '.', "1.2.3");
    EXPECT_EQ(reopened->form.slot(201).editor.text(), "4.5");
    EXPECT_EQ(reopened->form.slot(201).slider.position(), 450);
    EXPECT_EQ(reopened->form.slot(204).editor.text(), "5.00");
    EXPECT_EQ(reopened->form.slot(204).slider.position(), 0);  // where a fresh window has it
}

// The installation's name goes into the file only when one is given, and opens as saved; a file
// without it (of the format before or this one) names the sample installation.
TEST_F(FolderTest, TheInstallationsNameOpensAsSaved) {
    const auto window = shownWindow(',');
    const std::string name = "Estação Norte — ETA 2";  // 80 characters at most, any letters
    window->form.edtInstalacao().type(name);
    window->form.menuLabel(Page::Diagrama).click();  // as an opened session shows it
    const auto file = folder / "named.vorn";
    saveSession(*window, file);
    EXPECT_NE(contents(file).find("\"installationName\": \"" + name + "\""), std::string::npos) << contents(file);
    const auto reopened = openSession(file, ',', "1.2.3");
    EXPECT_EQ(reopened->form.edtInstalacao().text(), name);
    EXPECT_EQ(reopened->form.lblTitulo1().caption(), window->form.lblTitulo1().caption());
    EXPECT_EQ(shown(*reopened), shown(*window));

    window->form.edtInstalacao().type("");
    EXPECT_EQ(sessionText(*window).find("installationName"), std::string::npos);
    for (const int version : {2, 3}) {
        auto json = nlohmann::ordered_json::parse(sessionText(*window));
        json["version"] = version;
        write(file, json.dump(2));
        EXPECT_EQ(openSession(file, ',', "1.2.3")->form.lblTitulo1().caption().rfind("Sistema de Exemplo. VORNi: ", 0), 0u);
    }
}

// A table of ten periods, the most it holds, after the oldest made room twice.
TEST_F(FolderTest, AFullTableOpensAsSaved) {
    const auto window = shownWindow('.');
    Actions a(*window);
    for (int i = 0; i < kMaxPeriods + 2; ++i) {
        a.up("edtV_E");
        a.click("btnAdicionaIntervalo");
    }
    a.select(kMaxPeriods);
    a.click("lblMnuDiagrama");
    ASSERT_EQ(window->periods.periodCount(), kMaxPeriods);
    const auto file = folder / "full.vorn";
    saveSession(*window, file);
    std::optional<std::string> fault;
    const auto reopened = openSession(file, '.', "1.2.3", &fault);
    EXPECT_FALSE(fault) << *fault;
    EXPECT_EQ(reopened->periods.periodCount(), kMaxPeriods);
    EXPECT_EQ(reopened->periods.grdPeriodos.selectedRow(), kMaxPeriods);
    EXPECT_EQ(differences(*window, *reopened), "");
}

// Edits that other tools make to a file change nothing of what it opens to: the opened window
// saves the very bytes of the original file.
struct HarmlessEdit {
    const char* name;
    std::function<std::string(const std::string&)> edit;
};

nlohmann::ordered_json reversedKeys(const nlohmann::ordered_json& value) {
    if (value.is_array()) {
        auto out = nlohmann::ordered_json::array();
        for (const auto& item : value) out.push_back(reversedKeys(item));
        return out;
    }
    if (!value.is_object()) return value;
    auto out = nlohmann::ordered_json::object();
    std::vector<std::pair<std::string, nlohmann::ordered_json>> members;
    for (const auto& item : value.items()) members.emplace_back(item.key(), reversedKeys(item.value()));
    for (auto it = members.rbegin(); it != members.rend(); ++it) out[it->first] = it->second;
    return out;
}

const HarmlessEdit kHarmlessEdits[] = {
    {"Compact", [](const std::string& t) { return nlohmann::ordered_json::parse(t).dump(); }},
    {"IndentedByFour", [](const std::string& t) { return nlohmann::ordered_json::parse(t).dump(4); }},
    {"KeysInReverse", [](const std::string& t) { return reversedKeys(nlohmann::ordered_json::parse(t)).dump(1, '\t'); }},
    {"ByteOrderMarkAndCrLf",
     [](const std::string& t) {
         std::string out = "\xEF\xBB\xBF";
         for (const char c : t) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return out;
     }},
    {"ExactlyAsLargeAsAllowed", [](const std::string& t) { return t + std::string(kMaxSessionBytes - t.size(), ' '); }},
};

class HarmlessEditTest : public FolderTest, public ::testing::WithParamInterface<HarmlessEdit> {};

TEST_P(HarmlessEditTest, OpensAsTheOriginal) {
    MainForm original('.', "1.2.3");
    scriptedSession(original, '.');
    const std::string text = sessionText(original);
    const auto file = folder / "edited.vorn";
    write(file, GetParam().edit(text));
    EXPECT_EQ(sessionText(*openSession(file, '.', "1.2.3")), text);
}

INSTANTIATE_TEST_SUITE_P(Edits, HarmlessEditTest, ::testing::ValuesIn(kHarmlessEdits),
                         [](const auto& test) { return std::string(test.param.name); });

// A JSON number where the file holds a number's text stands for its own text; one with an exponent
// for the shortest plain decimal of its value, as the editors take no exponent. A whole number
// written with decimals is that whole number.
TEST_F(FolderTest, NumbersStandForTheirText) {
    const auto window = shownWindow('.');
    Actions(*window).click("btnAdicionaIntervalo");
    std::string text = sessionText(*window);
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"version\": 3", "\"version\": 3.0");
    replace("\"Ve\": \"10.00\"", "\"Ve\": 15.50");
    replace("\"Vd\": \"1000.00\"", "\"Vd\": 2.5e3");
    replace("\"Vf\": \"1000.00\"", "\"Vf\": 1.5E3");  // an upper-case exponent
    replace("\"timerSeconds\": \"5.00\"", "\"timerSeconds\": 5");
    replace("\"selectedRow\": 1", "\"selectedRow\": 1e0");
    replace("\"1\",", "1,");
    replace("\"0.900\"", "0.900");
    const auto file = folder / "numbers.vorn";
    write(file, text);
    const auto opened = openSession(file, '.', "1.2.3");
    EXPECT_EQ(opened->form.flow(Flow::Ve).editor.text(), "15.50");
    EXPECT_EQ(opened->form.flow(Flow::Vd).editor.text(), "2500");
    EXPECT_EQ(opened->form.flow(Flow::Vf).editor.text(), "1500");
    EXPECT_EQ(opened->periods.edtTimer.text(), "5");
    EXPECT_EQ(opened->periods.grdPeriodos.row(1), window->periods.grdPeriodos.row(1));
    EXPECT_EQ(opened->periods.grdPeriodos.selectedRow(), 1);
}

// The sliders are part of the session: a step of the exit flow's slider, left past the entry
// flow's limit, moves it but leaves its editor's text clamped as it was, and still modifies the
// session.
TEST(SessionChangesTest, ASliderStepThatChangesNoEditorTextModifiesTheSession) {
    const auto window = shownWindow('.');
    Actions a(*window);
    a.slide("trkV_E", 2000);
    a.slide("trkV_S", 2000);
    a.type("edtV_E", "10");
    a.click("lblMnuDiagrama");
    ASSERT_EQ(window->form.flow(Flow::Vs).slider.position(), 2000);
    SessionChanges changes(*window);
    ASSERT_FALSE(changes.modified());
    const std::string editorText = window->form.flow(Flow::Vs).editor.text();
    a.slide("trkV_S", 1999);
    ASSERT_EQ(window->form.flow(Flow::Vs).editor.text(), editorText);
    ASSERT_NE(window->form.flow(Flow::Vs).slider.position(), 2000);
    EXPECT_TRUE(changes.modified());
}

}  // namespace

}  // namespace vorn::testing
