#include "unsaved_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace vorn::ui {

UnsavedAnswer askToSave(QWidget& parent, const QString& sessionName) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("VORN"),
                    QStringLiteral("Salvar as alterações da sessão “%1”?").arg(sessionName), QMessageBox::NoButton,
                    &parent);
    box.setObjectName(QStringLiteral("unsavedBox"));
    box.setTextFormat(Qt::PlainText);  // a file's name is shown as it is
    QPushButton* save = box.addButton(QStringLiteral("Salvar"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Não salvar"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    save->setObjectName(QStringLiteral("btnSalvar"));
    discard->setObjectName(QStringLiteral("btnNaoSalvar"));
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return UnsavedAnswer::Save;
    if (box.clickedButton() == discard) return UnsavedAnswer::Discard;
    return UnsavedAnswer::Cancel;
}

}  // namespace vorn::ui
