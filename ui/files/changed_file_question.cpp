/*
 * Shows a box with three buttons and turns the index of the one pressed into a ChangedFileAnswer.
 */
#include "changed_file_question.h"

#include "question_box.h"

namespace vorn::ui {

ChangedFileAnswer askAboutChangedFile(QWidget& parent, const QString& fileName) {
    // In the order of the buttons below, because the index that comes back picks the answer: 1,
    // "Salvar como…", gives SaveAs. Move a button and its answer together.
    constexpr ChangedFileAnswer kAnswers[] = {ChangedFileAnswer::Overwrite, ChangedFileAnswer::SaveAs,
                                              ChangedFileAnswer::Cancel};
    return kAnswers[askQuestion(parent, "changedFileBox",
                                QStringLiteral("“%1” foi alterado por outro programa depois de aberto aqui.").arg(fileName),
                                {{"Salvar por cima", "btnSalvarPorCima", QMessageBox::DestructiveRole},
                                 {"Salvar como…", "btnSalvarComo", QMessageBox::AcceptRole},
                                 {"Cancelar", "btnCancelar", QMessageBox::RejectRole}},
                                2, 2)];
}

}  // namespace vorn::ui
