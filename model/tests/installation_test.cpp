// The installation's name: what its field holds of a text, and the title line that names it. No
// name, or blanks alone, gives the sample installation's title exactly.
#include <gtest/gtest.h>

#include <string>

#include "form.h"
#include "installation.h"

namespace vorn {
namespace {

struct NameCase {
    const char* name;
    std::string typed;
    std::string held;   // what the field keeps
    std::string title;  // how the title line begins
};

const NameCase kNames[] = {
    {"None", "", "", "Sistema de Exemplo. VORNi: "},
    {"BlanksAlone", "   ", "   ", "Sistema de Exemplo. VORNi: "},
    {"Named", "Estação Norte", "Estação Norte", "Estação Norte. VORNi: "},
    {"BlanksAroundDropped", "  ETA 2 ", "  ETA 2 ", "ETA 2. VORNi: "},
    {"ControlsDropped", "ETA\t2\n\r\x7F", "ETA2", "ETA2. VORNi: "},
    {"CutAtEightyCharacters", std::string(79, 'a') + "çç", std::string(79, 'a') + "ç", std::string(79, 'a') + "ç. VORNi: "},
    {"MalformedBytesEndIt", "Norte\xFF Sul", "Norte", "Norte. VORNi: "},
};

class InstallationName : public ::testing::TestWithParam<NameCase> {};

TEST_P(InstallationName, IsHeldAndNamedInTheTitle) {
    const NameCase& c = GetParam();
    Form form('.', "1.2.3");
    form.edtInstalacao().type(c.typed);
    EXPECT_EQ(form.lblTitulo1().caption(), "");  // before start-up the title is still empty
    form.FormShow();
    EXPECT_EQ(form.edtInstalacao().text(), c.held);
    EXPECT_EQ(form.lblTitulo1().caption(), c.title + form.numberFormat().format3(form.state().VORNi));
    EXPECT_EQ(validInstallationName(c.held), true);
}

INSTANTIATE_TEST_SUITE_P(Names, InstallationName, ::testing::ValuesIn(kNames),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(InstallationNameCheck, RefusesWhatTheFieldCannotHold) {
    EXPECT_TRUE(validInstallationName(std::string(80, 'x')));
    EXPECT_FALSE(validInstallationName(std::string(81, 'x')));
    EXPECT_FALSE(validInstallationName("a\tb"));
    EXPECT_FALSE(validInstallationName("a\u2028b"));
    EXPECT_FALSE(validInstallationName("\xC0\xAF"));      // an overlong slash
    EXPECT_FALSE(validInstallationName("\xED\xA0\x80"));  // a surrogate
}

// A rename rewrites the title line with the result it showed, an error in red included, and the
// name cleared gives the sample installation's title back.
TEST(InstallationRename, KeepsTheResultAndItsColour) {
    Form form('.', "1.2.3");
    form.FormShow();
    const std::string value = form.lblTitulo1().caption().substr(std::string("Sistema de Exemplo. VORNi: ").size());
    form.edtInstalacao().type("Estação Norte");
    EXPECT_EQ(form.lblTitulo1().caption(), "Estação Norte. VORNi: " + value);
    EXPECT_EQ(form.lblTitulo1().colour(), kGreen);

    form.slot(10).slider.slide(9000);  // the exit now better than the entry: the index fails
    ASSERT_EQ(form.lblTitulo1().colour(), kRed);
    const std::string error = form.lblTitulo1().caption().substr(std::string("Estação Norte. VORNi: ").size());
    EXPECT_EQ(error.rfind("Erro: ", 0), 0u);
    form.edtInstalacao().type("Sul");
    EXPECT_EQ(form.lblTitulo1().caption(), "Sul. VORNi: " + error);
    EXPECT_EQ(form.lblTitulo1().colour(), kRed);
    form.edtInstalacao().type("");
    EXPECT_EQ(form.lblTitulo1().caption(), "Sistema de Exemplo. VORNi: " + error);

    form.edtInstalacao().setEnabled(false);
    form.edtInstalacao().type("Leste");  // the user's edit of a disabled field
    EXPECT_EQ(form.edtInstalacao().text(), "");
}

}  // namespace
}  // namespace vorn
