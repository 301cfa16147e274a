/*
 * Asks whether to save the session's changes and translates the index of the button into an
 * answer.
 */
#include "unsaved_question.h"

#include "question_box.h"

namespace vorn::ui {

UnsavedAnswer askToSave(QWidget& parent, const QString& sessionName) {
    // Must keep the order of the buttons below: index 1 is "Não salvar", so Discard. Index 0 is
    // the default button, 2 the escape.
    constexpr UnsavedAnswer kAnswers[] = {UnsavedAnswer::Save, UnsavedAnswer::Discard, UnsavedAnswer::Cancel};
    return kAnswers[askQuestion(parent, "unsavedBox", QStringLiteral("Salvar as alterações da sessão “%1”?").arg(sessionName),
                                {{"Salvar", "btnSalvar", QMessageBox::AcceptRole},
                                 {"Não salvar", "btnNaoSalvar", QMessageBox::DestructiveRole},
                                 {"Cancelar", "btnCancelar", QMessageBox::RejectRole}},
                                0, 2)];
}

}  // namespace vorn::ui
