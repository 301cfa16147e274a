// The left column pnlEsquerdo: the seven menu labels and the add-period button under them.
#include "accessibility.h"
#include "binders.h"
#include "layout.h"
#include "look.h"
#include "menu_label_widget.h"
#include "pages.h"
#include "wrapping_button.h"

namespace vorn::ui {

QWidget* buildMenuColumn(const Context& context, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("pnlEsquerdo"));
    column->setFixedWidth(vorn::layout::kMenuColumnWidth);
    markAsPageTabs(*column, QStringLiteral("Menu"));
    for (int page = 0; page < kMenuCount; ++page)
        new MenuLabelWidget(context.form().menuLabel(static_cast<Page>(page)), context.form(), context.actions, column);
    bindButton(context.form().btnAdicionaIntervalo(), *new WrappingButton(column), context.actions);
    return column;
}

}  // namespace vorn::ui
