// The periods page: the grid, and at its right a white panel with the delete button.
#include <QHBoxLayout>
#include <QPushButton>

#include "binders.h"
#include "window_sizes.h"
#include "pages.h"
#include "periods_grid_view.h"

namespace vorn::ui {

QWidget* buildPeriodsPage(const Context& context, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("tabPeriodos"));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new PeriodsGridView(context.periods(), context.actions), 1);

    auto* panel = whitePanel();
    panel->setFixedWidth(sizes::kDeletePanelWidth);
    bindButton(context.periods().btnExcluir, *new QPushButton(panel), context.actions);
    row->addWidget(panel);
    return page;
}

}  // namespace vorn::ui
