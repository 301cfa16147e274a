// A program for the start-up benchmark: it opens the main window as the program does (or, for
// comparison, an empty QWidget), writes one byte to its output when the first frame has been
// painted, and ends at once.
#include <QApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "application.h"
#include "uPrincipal.h"

namespace {

// Tells when the event that painted the window's first frame has been handled in full.
class ProbeApplication : public QApplication {
public:
    using QApplication::QApplication;
    void watch(QWidget& window) { window_ = &window; }

    bool notify(QObject* receiver, QEvent* event) override {
        if (receiver == window_ && event->type() == QEvent::Paint) painted_ = true;
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        if (--depth_ == 0 && painted_) {
            const char byte = 'p';
            [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, &byte, 1);
            std::_Exit(0);
        }
        return handled;
    }

private:
    QWidget* window_ = nullptr;
    bool painted_ = false;
    int depth_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    ProbeApplication app(argc, argv);
    if (empty) {
        QWidget window;
        window.resize(1003, 722);
        app.watch(window);
        window.show();
        return QApplication::exec();
    }
    vorn::ui::prepareApplication(app);
    vorn::ui::TfrmPrincipal window;
    app.watch(window);
    window.open();
    return QApplication::exec();
}
