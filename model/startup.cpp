// Start-up (FormShow) and the left-hand menu.
#include "form.h"

namespace vorn {

namespace {

// The stream pages that take the chart panel when their menu entry is clicked, by page index.
const char* chartPanelPage(std::int32_t pageIndex) {
    switch (static_cast<Page>(pageIndex)) {
    case Page::Entrada: return "tabQ_E";
    case Page::Saida: return "tabQ_S";
    case Page::Reuso: return "tabReuso";
    default: return nullptr;
    }
}

}  // namespace

std::string Form::caption(const std::string& version) {
    return "Simulador VORN. Versão " + (version.empty() ? std::string("<inget versionsnr>") : version);
}

void Form::lblMnuEntradaClick(MenuLabel& sender) {
    tc_.hide();
    curves_.setShownCode(kNoCurveShown);
    for (auto& label : menu_) {
        label->setHoverHighlight(true);
        label->setBackground(kSkyBlue);
        label->setGeometry({-1, label->geometry().top, label->geometry().width, label->geometry().height});
    }
    // The clicked entry stands one pixel further right, touching the page area.
    sender.setBackground(kWhite);
    const Geometry g{0, sender.geometry().top, sender.geometry().width, sender.geometry().height};
    sender.setGeometry(g);
    pgControle_.setActiveIndex(sender.tag());
    if (const char* page = chartPanelPage(sender.tag()); page && pnlGraficoPage_ != page) {
        pnlGraficoPage_ = page;
        pnlGraficoPageObservers_.notify();
    }
    // Covers the right end of the entry and the page's border beside it, joining the two whites.
    pnlBranco_.setBackground(kWhite);
    pnlBranco_.setGeometry({g.left + g.width - 3, g.top + 1, 4, g.height - 2});
}

void Form::lblMnuEntradaMouseMove(MenuLabel& sender) {
    if (sender.hoverHighlight()) sender.setHovered(true);
}

void Form::lblMnuCalculosMouseLeave(MenuLabel& sender) {
    if (sender.hoverHighlight()) sender.setHovered(false);
}

void Form::FormShow() {
    if (shown_) return;
    shown_ = true;
    pgControle_.setTabsVisible(false);
    lblMnuEntradaClick(menuLabel(Page::Diagrama));
    frmPrincipal_.setCaption(caption(version_));

    // 63 check boxes, then 36 sliders, in form order; the check boxes enable the slots that
    // start enabled and compute their Z.
    forEachGroupInFormOrder(
        [this](SlotControls& s) {
            edtQ_PH_EChange(s.enabledBox);
            edtQ_PH_EChange(s.sensorBox);
        },
        [this](FlowControls& f) { edtQ_PH_EChange(*f.sensorBox); });
    for (const auto f : {Flow::Qd, Flow::Vd, Flow::Vf}) edtQ_PH_EChange(flow(f).slider);
    forEachGroupInFormOrder([this](SlotControls& s) { edtQ_PH_EChange(s.slider); },
                            [this](FlowControls& f) { edtQ_PH_EChange(f.slider); });
    // Leaves the chart holding the curve of the entry free variable.
    edtQ_PH_EChange(slot(10).slider);

    // The labels and flow groups take the width of a slot group, which the chart panel shares.
    const int width = slot(10).group.geometry().width;
    for (const auto stream : {Stream::Entry, Stream::Exit, Stream::Reuse}) {
        for (Control* c : std::initializer_list<Control*>{&qualityLabel(stream), &flow(flowOf(stream)).group,
                                                          &flowLabel(stream)}) {
            Geometry g = c->geometry();
            g.width = width;
            c->setGeometry(g);
        }
    }
}

}  // namespace vorn
