// The title banner pnlTopo: the instantaneous title and the periods title, one line each.
#include <QFrame>
#include <QVBoxLayout>

#include "binders.h"
#include "window_sizes.h"
#include "look.h"
#include "pages.h"
#include "styled_label.h"

namespace vorn::ui {

namespace {

StyledLabel* titleLine(vorn::Label& title) {
    auto* label = new StyledLabel;
    label->setFont(verdana(16, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(sizes::kTitleLineHeight);
    // The form colours the title: green, or red after a failed calculation.
    bindLabel(title, *label, ShowCaption | ShowTextColour, Placement::Parent);
    return label;
}

}  // namespace

QWidget* buildBanner(const Context& context, QWidget* parent) {
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("pnlTopo"));
    banner->setFixedHeight(sizes::kBannerHeight);
    banner->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // the lowered inner bevel
    banner->setLineWidth(1);
    paintBackground(*banner, vorn::kSkyBlue);
    auto* lines = new QVBoxLayout(banner);
    lines->setContentsMargins(1, 1, 1, 1);
    lines->setSpacing(0);
    lines->addWidget(titleLine(context.form().lblTitulo1()));
    lines->addWidget(titleLine(context.form().lblTitulo2()));
    lines->addStretch();
    return banner;
}

}  // namespace vorn::ui
