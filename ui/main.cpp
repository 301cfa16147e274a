// The program's entry: the application, the one window, the message loop.
#include <QApplication>

#include "application.h"
#include "uPrincipal.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vorn::ui::prepareApplication(app);
    vorn::ui::TfrmPrincipal frmPrincipal;
    frmPrincipal.open();
    return QApplication::exec();
}
