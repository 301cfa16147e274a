// A column of boxes placed from the top at fixed offsets and heights, as the layout gives them,
// each as wide as the column (less its left offset) unless it has a fixed width.
#pragma once

#include <QWidget>
#include <vector>

namespace vorn::ui {

class StackedColumn : public QWidget {
    Q_OBJECT
public:
    explicit StackedColumn(QWidget* parent = nullptr) : QWidget(parent) {}
    // A width of 0 or below: as wide as the column, less the left offset and -width at the right.
    void place(QWidget* widget, int left, int top, int height, int width = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        QWidget* widget;
        int left, top, height, width;
    };
    void apply(const Entry& entry);
    std::vector<Entry> entries_;
};

}  // namespace vorn::ui
