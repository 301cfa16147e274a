// A shown main window, with its widgets found by the names of their form controls.
#pragma once

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "uPrincipal.h"
#include "value_editor_widget.h"

namespace vorn::ui::testing {

class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(char separator = '.') : separator_(separator) {}

    void SetUp() override {
        // Nothing of the new window lies under the pointer that an earlier test left behind.
        QCursor::setPos(-100, -100);
        window_ = std::make_unique<TfrmPrincipal>(separator_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    TfrmPrincipal& window() { return *window_; }
    vorn::Form& form() { return window_->form().form; }
    vorn::PeriodsPage& periods() { return window_->form().periods; }

    template <typename Widget>
    Widget& widget(const QString& name) {
        auto* found = window_->findChild<Widget*>(name);
        if (!found) throw std::runtime_error("no widget named " + name.toStdString());
        return *found;
    }

    // A click on a menu entry, as the user makes it.
    void openPage(const char* menuLabel) { QTest::mouseClick(&widget<QWidget>(menuLabel), Qt::LeftButton); }
    // Keys typed over the whole text of a value editor that has the focus.
    void typeInto(const char* editor, const char* keys) {
        QLineEdit& edit = *widget<ValueEditorWidget>(editor).lineEdit();
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, keys);
    }

private:
    char separator_;
    std::unique_ptr<TfrmPrincipal> window_;
};

}  // namespace vorn::ui::testing
