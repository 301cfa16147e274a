// The chart of the periods on the results page: repainted whenever the periods grid changes.
#pragma once

#include <QWidget>

#include "form.h"
#include "periods_page.h"

namespace vorn::ui {

class PeriodsChartView : public QWidget {
    Q_OBJECT
public:
    PeriodsChartView(const vorn::Form& form, vorn::PeriodsPage& periods, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const vorn::Form& form_;
    const vorn::PeriodsPage& periods_;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
