// The question that guards unsaved work: "Salvar as alterações da sessão “NOME”?" with "Salvar",
// "Não salvar" and "Cancelar" (Escape and the box's close button cancel; Enter saves).
#pragma once

#include <QString>

class QWidget;

namespace vorn::ui {

enum class UnsavedAnswer { Save, Discard, Cancel };

// Asks over `parent` and waits for the answer. The box is named "unsavedBox".
UnsavedAnswer askToSave(QWidget& parent, const QString& sessionName);

}  // namespace vorn::ui
