#include "changed_file_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace vorn::ui {

ChangedFileAnswer askAboutChangedFile(QWidget& parent, const QString& fileName) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("VORN"),
                    QStringLiteral("“%1” foi alterado por outro programa depois de aberto aqui.").arg(fileName),
                    QMessageBox::NoButton, &parent);
    box.setObjectName(QStringLiteral("changedFileBox"));
    box.setTextFormat(Qt::PlainText);  // a file's name is shown as it is
    QPushButton* overwrite = box.addButton(QStringLiteral("Salvar por cima"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("Salvar como…"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    overwrite->setObjectName(QStringLiteral("btnSalvarPorCima"));
    saveAs->setObjectName(QStringLiteral("btnSalvarComo"));
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite) return ChangedFileAnswer::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedFileAnswer::SaveAs;
    return ChangedFileAnswer::Cancel;
}

}  // namespace vorn::ui
