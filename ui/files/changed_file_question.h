// The question before "Salvar" writes over a session file that another program changed since
// this window opened or saved it: "“NOME” foi alterado por outro programa depois de aberto aqui."
// with "Salvar por cima", "Salvar como…" and "Cancelar" (Escape and the close button cancel;
// Enter cancels too, so that a hurried key never loses the other program's work).
#pragma once

#include <QString>

class QWidget;

namespace vorn::ui {

enum class ChangedFileAnswer { Overwrite, SaveAs, Cancel };

// Asks over `parent` and waits for the answer. The box is named "changedFileBox".
ChangedFileAnswer askAboutChangedFile(QWidget& parent, const QString& fileName);

}  // namespace vorn::ui
