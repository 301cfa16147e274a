/*
 * Builds the help menu and the F1 shortcut, and opens the three text windows on demand. Each show
 * function hands its text and its own dialog pointer to textWindow, which creates the dialog the
 * first time and brings the same one back later. The connections end with the main window, but
 * most of their lambdas hold `this`, so the HelpMenu must live as long as its entries can be
 * triggered.
 */
#include "help_menu.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <xlsxwriter.h>

#include "help_tips.h"

namespace vorn::ui {

// The header states the size 20 as well, so a new row means changing both; a row too few would
// leave null pointers and show as a blank line. These are texts only: the keys F1 and Shift+F1 are
// bound in the constructor, not from here.
const std::array<Shortcut, 20> kShortcuts{{
    {"Ctrl+N", "Novo: uma sessão nova"},
    {"Ctrl+O", "Abrir uma sessão"},
    {"Ctrl+S", "Salvar a sessão"},
    {"Ctrl+Shift+S", "Salvar como"},
    {"Ctrl+Q", "Sair"},
    {"Ctrl+Tab", "A próxima página do menu"},
    {"Ctrl+Shift+Tab", "A página anterior do menu"},
    {"F6", "O foco volta ao menu, na página aberta"},
    {"Seta para cima, seta para baixo", "No menu: a entrada anterior, a próxima"},
    {"Espaço, Enter", "No menu: abre a página da entrada"},
    {"Tab, Shift+Tab", "O próximo controle, o anterior; da última página, de volta ao menu"},
    {"Seta para cima, seta para baixo", "Num campo de valor: um passo acima, abaixo"},
    {"Enter", "Num campo de valor: confirma o valor digitado"},
    {"Setas, Page Up, Page Down, Home, End", "Num controle deslizante: move o valor"},
    {"Espaço", "Marca ou desmarca a caixa com o foco; aciona o botão com o foco"},
    {"Alt+D", "Adicionar o resultado aos períodos"},
    {"Alt+X, Delete", "Excluir o período selecionado (Delete na tabela de períodos)"},
    {"F1", "O que é o controle com o foco: grandeza, unidade, faixa e efeito no índice"},
    {"Shift+F1", "O que é isto?: clique num controle para saber o que ele é"},
    {"Alt+A, Alt+E, Alt+U", "Os menus Arquivo, Exibir e Ajuda"},
}};

HelpMenu::HelpMenu(QWidget& window, QMenuBar& menuBar, const QString& version) : window_(window), version_(version) {
    // The letter after "&" opens the menu with Alt, here Alt+U, which the last row of kShortcuts
    // repeats.
    menu_ = menuBar.addMenu(QStringLiteral("Aj&uda"));
    menu_->setObjectName(QStringLiteral("mnuAjuda"));
    QAction* read = menu_->addAction(QStringLiteral("&Como ler o VORN"));
    read->setObjectName(QStringLiteral("ComoLer1"));
    QObject::connect(read, &QAction::triggered, &window, [this] { showHowToRead(); });
    QAction* keys = menu_->addAction(QStringLiteral("&Atalhos do teclado"));
    keys->setObjectName(QStringLiteral("Atalhos1"));
    QObject::connect(keys, &QAction::triggered, &window, [this] { showShortcuts(); });
    QAction* what = menu_->addAction(QStringLiteral("O que é &isto?"));
    what->setObjectName(QStringLiteral("OQueEIsto1"));
    what->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QObject::connect(what, &QAction::triggered, &window, [] { QWhatsThis::enterWhatsThisMode(); });
    menu_->addSeparator();
    QAction* about = menu_->addAction(QStringLiteral("&Sobre o VORN"));
    about->setObjectName(QStringLiteral("Sobre1"));
    QObject::connect(about, &QAction::triggered, &window, [this] { showAbout(); });
    // A QShortcut works by default while its parent's window is the active one, so F1 needs no
    // menu entry.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setObjectName(QStringLiteral("scAjudaDoFoco"));
    QObject::connect(f1, &QShortcut::activated, &window, [&window] { showFocusHelp(window); });
}

QString HelpMenu::howToReadText() {
    QFile file(QStringLiteral(":/vorn/como_ler_o_vorn.html"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString HelpMenu::shortcutsText() {
    QString rows;
    // Both texts are escaped because they go into HTML. Passing them in one arg() call fills the
    // two markers in a single pass, so a "%2" inside the first text would stay as it is.
    for (const auto& s : kShortcuts)
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(s.keys).toHtmlEscaped(), QString::fromUtf8(s.what).toHtmlEscaped());
    return QStringLiteral("<h2>Atalhos do teclado</h2><table cellpadding=\"4\">") + rows + QStringLiteral("</table>");
}

QString HelpMenu::aboutText() const {
    const QString version = version_.isEmpty() ? QStringLiteral("sem número de versão") : QStringLiteral("versão ") + version_;
    // The first arg() fills %1 and %2 together; each later one fills the lowest marker left, so
    // the calls must follow the order %3 to %6. Qt's version is that of the library running, the
    // other two those of the headers compiled in.
    return QStringLiteral(
               "<h2>Simulador VORN</h2><p>%1</p>"
               "<p>Um simulador do índice de qualidade do uso da água VORN: as correntes de entrada, saída e reuso de "
               "uma instalação, o índice instantâneo VORNi e o índice dos períodos VORNt.</p>"
               "<p>Licença MIT. Copyright © 2026 os desenvolvedores do VORN.</p>"
               "<p>Feito com:</p><ul>"
               "<li>Qt %2 (LGPL 3)</li>"
               "<li>nlohmann/json %3.%4.%5 (MIT)</li>"
               "<li>libxlsxwriter %6 (BSD)</li>"
               "<li>libcsv (LGPL 2.1)</li></ul>")
        .arg(version, QString::fromLatin1(qVersion()))
        .arg(NLOHMANN_JSON_VERSION_MAJOR)
        .arg(NLOHMANN_JSON_VERSION_MINOR)
        .arg(NLOHMANN_JSON_VERSION_PATCH)
        .arg(QString::fromLatin1(LXW_VERSION));
}

// `window` refers to the caller's member, which keeps the dialog for the next call. Title, text
// and size count only at the first call; later ones are ignored. The dialog is a child of the main
// window and is deleted with it.
QDialog& HelpMenu::textWindow(QDialog*& window, const char* name, const QString& title, const QString& html, QSize size) {
    if (!window) {
        window = new QDialog(&window_);
        window->setObjectName(QString::fromLatin1(name));
        window->setWindowTitle(title);
        auto* text = new QTextBrowser(window);
        text->setObjectName(QString::fromLatin1(name) + QStringLiteral("Texto"));
        text->setHtml(html);
        text->setAccessibleName(title);
        auto* close = new QDialogButtonBox(QDialogButtonBox::Close, window);
        close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
        // The Close button has the reject role, so its click arrives as rejected(). Closing only
        // hides the dialog, and the stored pointer stays valid.
        QObject::connect(close, &QDialogButtonBox::rejected, window, &QDialog::close);
        auto* column = new QVBoxLayout(window);
        column->addWidget(text);
        column->addWidget(close);
        window->resize(size);
    }
    // show() does nothing for a dialog already visible; the next two calls bring it forward from
    // behind other windows.
    window->show();
    window->raise();
    window->activateWindow();
    // With the focus in the text, the arrow and page keys scroll it at once.
    window->findChild<QTextBrowser*>()->setFocus(Qt::OtherFocusReason);
    return *window;
}

QDialog& HelpMenu::showHowToRead() {
    return textWindow(howToRead_, "frmComoLer", QStringLiteral("Como ler o VORN"), howToReadText(), QSize(640, 560));
}

QDialog& HelpMenu::showShortcuts() {
    return textWindow(shortcuts_, "frmAtalhos", QStringLiteral("Atalhos do teclado"), shortcutsText(), QSize(600, 520));
}

QDialog& HelpMenu::showAbout() {
    return textWindow(about_, "frmSobre", QStringLiteral("Sobre o VORN"), aboutText(), QSize(480, 380));
}

}  // namespace vorn::ui
