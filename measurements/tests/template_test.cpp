// The template holds the window's values: imported into a fresh window it sets every editor, switch
// and the reuse switch as the window had them, and filled in with further rows it records them as
// typing them would.
#include "actions.h"
#include "measurement_commands.h"
#include "measurement_fixture.h"
#include "printer.h"
#include "session.h"
#include "xlsx_sheet.h"

namespace vorn::testing {
namespace {

class Template : public MeasurementFolderTest {
protected:
    // The template filled in as a user does: two campaigns under its header, its row with another
    // entry flow and entry pH (25 and 7,5; 30,5 and 7,1). A workbook is filled by another program.
    void fillIn(const std::filesystem::path& file, const std::filesystem::path& filled) const {
        if (namesWorkbook(file)) {
            const std::string command =
                "/usr/bin/python3 '" VORN_FILL_TEMPLATE_SCRIPT "' '" + file.string() + "' '" + filled.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            return;
        }
        // The user's rows under the template's header: two campaigns with another entry pH and flow.
        auto text = lines(file);
        ASSERT_EQ(text.size(), 2u);
        const std::string header = text[0];
        const auto cells = [&](const std::string& ve, const std::string& ph) {
            std::string row = text[1];
            // Ve is the second column, the entry pH the eighth: both come after the label.
            std::vector<std::string> fields;
            for (std::size_t start = 0;;) {
                const auto end = row.find(';', start);
                fields.push_back(row.substr(start, end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
            fields[1] = ve;
            fields[7] = ph;
            std::string joined;
            for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? ";" : "") + fields[i];
            return joined;
        };
        FolderTest::write(filled, header + "\r\n" + cells("25", "7,5") + "\r\n" + cells("30,5", "7,1") + "\r\n");
    }
};

TEST_F(Template, ReadBackIntoAFreshWindowSetsWhatTheWindowHad) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        MainForm source(separator);
        scenario::Actions a(source);
        a.show();
        a.click("chkReuso");
        a.type("edtV_E", decimal("42.5", separator));
        a.type("edtV_Reuso", decimal("60.25", separator));
        a.click("chkQ_QH_E");
        a.type("edtQ_PH_E", decimal("6.555", separator));
        a.click("dxCheckbox32");  // the entry free variable off
        a.type("rmFloatSpinEdit5", decimal("88", separator));  // the exit oxygen, switched off
        for (const char* name : {"modelo.csv", "modelo.xlsx"}) {
            SCOPED_TRACE(name);
            const auto file = folder / name;
            ASSERT_TRUE(exportTemplateCommand(source, file).empty());

            MainForm fresh(separator);
            fresh.form.FormShow();
            const ImportReport report = importCommand(fresh, file);
            ASSERT_TRUE(report.errors.empty()) << report.errors.front();
            EXPECT_EQ(fresh.form.chkReuso().checked(), true);
            // A CSV holds the editors' texts; a workbook their values, typed in the fewest digits.
            const auto sameEditor = [&](const ValueEditor& is, const ValueEditor& was) {
                if (namesWorkbook(file)) {
                    EXPECT_EQ(is.value(), was.value()) << was.name();
                } else {
                    EXPECT_EQ(is.text(), was.text()) << was.name();
                }
            };
            for (const auto& row : kSlots) {
                const SlotControls &was = source.form.slot(row.code), &is = fresh.form.slot(row.code);
                EXPECT_EQ(is.enabledBox.checked(), was.enabledBox.checked()) << row.measurementHeader;
                if (was.enabledBox.checked()) sameEditor(is.editor, was.editor);
            }
            for (const Flow f : kFlowEntryOrder) sameEditor(fresh.form.flow(f).editor, source.form.flow(f).editor);
        }
    }
}

TEST_F(Template, FilledInWithRowsRecordsThemAsTypingThem) {
    for (const char* name : {"modelo.csv", "modelo.xlsx"}) {
        SCOPED_TRACE(name);
        MainForm typed(','), imported(',');
        scenario::Actions a(typed);
        a.show();
        imported.form.FormShow();
        const auto file = folder / name;
        ASSERT_TRUE(exportTemplateCommand(typed, file).empty());
        const auto filled = folder / (std::string("preenchido") + file.extension().string());
        fillIn(file, filled);
        const ImportReport report = importCommand(imported, filled);
        ASSERT_TRUE(report.errors.empty()) << report.errors.front();
        ASSERT_TRUE(report.summary);
        EXPECT_NE(report.summary->find("2 de 2 linhas registradas"), std::string::npos) << *report.summary;

        for (const auto& [ve, ph] : {std::pair{"25", "7,5"}, std::pair{"30,5", "7,1"}}) {
            a.type("edtV_E", ve);
            a.leave("edtV_E");
            a.click("chkQ_QH_E");
            a.type("edtQ_PH_E", ph);
            a.leave("edtQ_PH_E");
            a.click("btnAdicionaIntervalo");
            a.click("chkQ_QH_E");  // the template's row has the pH off again
        }
        EXPECT_EQ(imported.periods.grdPeriodos.row(1), typed.periods.grdPeriodos.row(1));
        EXPECT_EQ(imported.periods.grdPeriodos.row(2), typed.periods.grdPeriodos.row(2));
        EXPECT_EQ(imported.form.lblTitulo2().caption(), typed.form.lblTitulo2().caption());
    }
}

TEST_F(Template, ATableTooLongForTheWindowIsRefusedWholeAndTheWindowStays) {
    MainForm window('.');
    window.form.FormShow();
    const auto before = scenario::printWindow(window);
    std::string table = "Ve\n";
    for (long r = 0; r <= kMaxImportRows; ++r) table += "20\n";
    const ImportReport report = importCommand(window, write("longa.csv", table));
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("mais de 1000 linhas"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("vorn --batch"), std::string::npos);
    EXPECT_FALSE(report.summary);
    EXPECT_EQ(scenario::printWindow(window), before);
}

}  // namespace
}  // namespace vorn::testing
