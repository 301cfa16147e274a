// Qt's own texts speak the language of the interface whatever the locale: the standard buttons,
// the file dialog with its overwrite prompt, and an editor's context menu.
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "window_fixture.h"

namespace vorn::ui::testing {
namespace {

// Texts without their mnemonic marks.
QString plain(QString text) { return text.remove(u'&'); }

using PortugueseTexts = WindowTest;

TEST_F(PortugueseTexts, StandardButtons) {
    const std::pair<QDialogButtonBox::StandardButton, const char*> buttons[] = {
        {QDialogButtonBox::Save, "Salvar"},    {QDialogButtonBox::Discard, "Descartar"},
        {QDialogButtonBox::Cancel, "Cancelar"}, {QDialogButtonBox::Open, "Abrir"},
        {QDialogButtonBox::Yes, "Sim"},         {QDialogButtonBox::No, "Não"},
        {QDialogButtonBox::Close, "Fechar"},
    };
    // One box holds the seven buttons in turn; addButton() returns the button it makes, with the
    // text that Qt gives a standard button.
    QDialogButtonBox box;
    for (const auto& [button, text] : buttons) {
        SCOPED_TRACE(text);
        EXPECT_EQ(plain(box.addButton(button)->text()), QString::fromUtf8(text));
    }
}

TEST_F(PortugueseTexts, TheSaveDialogAndItsOverwritePrompt) {
    QTemporaryDir folder;
    // The scope closes the file, so an empty sessao.vorn is on disk before the dialog is asked to
    // save over it.
    const QString existing = folder.filePath(QStringLiteral("sessao.vorn"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    window().findChild<QAction*>("SalvarComo1")->trigger();
    auto* dialog = window().findChild<QFileDialog*>("fileDialog");
    ASSERT_NE(dialog, nullptr);
    // The labels and the button box below can be found as child widgets only in Qt's own dialog,
    // not in the platform's.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) labels << plain(label->text());
    EXPECT_TRUE(labels.contains(QStringLiteral("Nome do arquivo:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Arquivos do tipo:"))) << labels.join(u'|').toStdString();
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(plain(buttons->button(QDialogButtonBox::Save)->text()), "Salvar");
    EXPECT_EQ(plain(buttons->button(QDialogButtonBox::Cancel)->text()), "Cancelar");

    // Accepting an existing name asks before it is replaced; the question is read, then declined.
    QString question, declined;
    // Queued before accept(), which does not return until the overwrite question is answered: the
    // timer fires in the prompt's own event loop, when the prompt is the active modal widget. A
    // failed ASSERT leaves just this lambda, so question and declined stay empty and the checks
    // after accept() fail too.
    QTimer::singleShot(0, dialog, [&] {
        auto* prompt = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        question = prompt->text();
        QAbstractButton* no = prompt->button(QMessageBox::No);
        ASSERT_NE(no, nullptr);
        declined = plain(no->text());
        no->click();
    });
    dialog->selectFile(existing);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the cast
    // still reaches the file dialog's own version, which asks about overwriting.
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_TRUE(question.contains(QStringLiteral("já existe"))) << question.toStdString();
    EXPECT_EQ(declined, "Não");
    // The declined prompt leaves the dialog open, so it is closed here without a save.
    dialog->reject();
}

TEST_F(PortugueseTexts, AnEditorsContextMenu) {
    // The caller owns the menu that createStandardContextMenu() returns.
    const std::unique_ptr<QMenu> menu(widget<ValueEditorWidget>("rmFloatSpinEdit11").lineEdit()->createStandardContextMenu());
    QStringList entries;
    // An action's text may carry its shortcut after a tab; only the part before it is compared, so
    // "&Desfazer\tCtrl+Z" gives "Desfazer".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) entries << plain(action->text()).section(u'\t', 0, 0);
    EXPECT_EQ(entries, (QStringList{"Desfazer", "Refazer", "Recortar", "Copiar", "Colar", "Excluir", "Selecionar tudo"}));
}

}  // namespace
}  // namespace vorn::ui::testing
