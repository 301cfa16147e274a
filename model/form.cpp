// The form's construction: every control from the slot and flow tables, the start values, the
// bindings of the handlers and the registry of names.
#include "form.h"

#include <stdexcept>
#include <utility>

#include "notices.h"
#include "user_input.h"

namespace vorn {

namespace {

struct MenuRow {
    const char* name;
    const char* caption;
};
// In page order; the tag of each label is its index.
constexpr std::array<MenuRow, kMenuCount> kMenu{{
    {"lblMnuDiagrama", ".: Diagrama"},
    {"lblMnuConfigurar", ".: Configurar"},
    {"lblMnuEntrada", ".: Entrada"},
    {"lblMnuSaida", ".: Saída"},
    {"lblMnuReuso", ".: Reuso"},
    {"lblMnuCalculos", ".: Cálculos"},
    {"lblMnuIntervalos", ".: Períodos"},
}};

// The quality and flow labels show "XX" until the first calculation: blue on cream on the entry
// page, red on money green on the other two.
Label streamLabel(const char* name, Stream stream) {
    const bool entry = stream == Stream::Entry;
    return Label(name, "XX", entry ? kBlue : kRed, entry ? kCream : kMoneyGreen);
}

}  // namespace

// Builds a slot's controls from its table row and puts them in their start state. No handler is
// bound yet, so these writes start no cycle; the editor's tag gets the slot's Z only when a cycle
// runs.
SlotControls::SlotControls(const SlotRow& s, const NumberFormat& format)
    : row(s),
      group(s.groupBox, s.caption),
      zLabel(s.zLabel, "Z:"),
      slider(s.slider, s.sliderMin, s.sliderMax),
      editor(s.editor, format, s.minValue, s.maxValue, s.increment),
      enabledBox(s.enabledBox, "Habilitado"),
      sensorBox(s.sensorBox, "Sensor"),
      configButton(s.configButton, "Configurar") {
    group.setTag(s.code);
    editor.setValue(s.startValue);
    slider.setPosition(s.sliderStart);
    // The box, the slider and the editor must start in agreement, because later only a click on
    // the box brings the other two in line with it.
    enabledBox.setChecked(s.enabledAtStart);
    slider.setEnabled(s.enabledAtStart);
    editor.setEnabled(s.enabledAtStart);
}

FlowControls::FlowControls(const FlowRow& s, const NumberFormat& format)
    : row(s),
      group(s.groupBox, s.groupCaption),
      slider(s.slider, s.sliderMin, s.sliderMax),
      editor(s.editor, format, s.minValue, s.maxValue, s.increment) {
    // A row without a name for one of these leaves its pointer null, so users of the pointer must
    // test it first, as joinGroups does.
    if (s.sensorBox) sensorBox = std::make_unique<CheckBox>(s.sensorBox, "Sensor");
    if (s.configButton) configButton = std::make_unique<Button>(s.configButton, "Configurar");
    editor.setValue(s.startValue);
    slider.setPosition(s.sliderStart);
    editor.setEnabled(s.enabledAtStart);
}

Form::Form(char decimalSeparator, std::string version)
    : format_(decimalSeparator),
      frmPrincipal_("frmPrincipal"),
      lblTitulo1_("lblTitulo1", {}, kGreen, kSkyBlue),
      lblTitulo2_("lblTitulo2", {}, kGreen, kSkyBlue),
      qualityLabels_{streamLabel(kStreams[0].qualityLabel, Stream::Entry),
                     streamLabel(kStreams[1].qualityLabel, Stream::Exit),
                     streamLabel(kStreams[2].qualityLabel, Stream::Reuse)},
      flowLabels_{streamLabel(kStreams[0].flowLabel, Stream::Entry), streamLabel(kStreams[1].flowLabel, Stream::Exit),
                  streamLabel(kStreams[2].flowLabel, Stream::Reuse)},
      chkReuso_(kReuseSwitch.checkBox, kReuseSwitch.caption),
      grpReuso_(kReuseSwitch.groupBox, kReuseSwitch.groupCaption),
      btnAdicionaIntervalo_("btnAdicionaIntervalo", "A&dicionar Resultado aos Períodos"),
      lbxVORNi_("lbxVORNi"),
      pnlBranco_("pnlBranco", {}, kBlack, kWhite),
      pgControle_("pgControle",
                  {"tabDiagrama", "tabConfig", "tabQ_E", "tabQ_S", "tabReuso", "tabResultados", "tabPeriodos"}),
      lblGrafico_("lblGrafico", " ", kNavy, kWhite),
      tc_(curves_, lblGrafico_, format_),
      edtInstalacao_("edtInstalacao"),
      version_(std::move(version)) {
    // The order matters: joinGroups takes the addresses of the controls that buildControls made,
    // and bindHandlers walks the groups that joinGroups filled. The chart is attached to the
    // curves last.
    buildControls();
    layOut();
    joinGroups();
    bindHandlers();
    curves_.attach(&tc_);
}

void Form::buildControls() {
    // Stays disabled until fncCalculaVORN gets a result; a failed index disables it again.
    btnAdicionaIntervalo_.setEnabled(false);
    slots_.reserve(kSlots.size());
    for (const auto& row : kSlots) slots_.push_back(std::make_unique<SlotControls>(row, format_));
    // The order must match the numbers of the Flow enumerators, because flow() uses the enumerator
    // as the index into flows_.
    for (const auto f : {Flow::Qd, Flow::Vd, Flow::Vf, Flow::Ve, Flow::Vs, Flow::Vr})
        flows_.push_back(std::make_unique<FlowControls>(flowRow(f), format_));
    // A label's position must equal its Page number, because menuLabel indexes menu_ by the page.
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        auto label = std::make_unique<MenuLabel>(kMenu[i].name, kMenu[i].caption, kBlack, kSkyBlue);
        label->setTag(static_cast<std::int32_t>(i));
        menu_.push_back(std::move(label));
    }
    menuLabel(Page::Reuso).setEnabled(false);  // until chkReuso is checked
}

// Fills the three lookups: groups_ pairs each slider with its editor, members_ leads from a sender
// to its group and role, and registry_ leads from a name to its control. The reuse switch is not
// in members_, so a cycle sent by it would run the common steps alone.
void Form::joinGroups() {
    groups_.reserve(slots_.size() + flows_.size());
    for (auto& s : slots_) groups_.push_back({s->row.code, &s->slider, &s->editor, &s->zLabel});
    // Flow groups carry kNoSlot and no Z label; the cycle writes a Z label only for codes above 0,
    // so the null pointer is not followed.
    for (auto& f : flows_) groups_.push_back({kNoSlot, &f->slider, &f->editor, nullptr});
    // members_ keeps pointers into groups_, so they are taken only after the last push_back.
    // Growing groups_ later could leave them dangling.
    for (const auto& g : groups_) {
        members_[g.slider] = {&g, Role::Slider};
        members_[g.editor] = {&g, Role::Editor};
    }
    // The slots were pushed before the flows, so groups_[i] belongs to slots_[i].
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        members_[&slots_[i]->enabledBox] = {&groups_[i], Role::EnabledBox};
        members_[&slots_[i]->sensorBox] = {&groups_[i], Role::SensorBox};
    }

    for (Control* c : std::initializer_list<Control*>{&frmPrincipal_, &lblTitulo1_, &lblTitulo2_, &chkReuso_, &grpReuso_,
                                                      &btnAdicionaIntervalo_, &lbxVORNi_, &pnlBranco_, &pgControle_,
                                                      &lblGrafico_, &tc_, &edtInstalacao_})
        add(*c);
    for (auto& l : qualityLabels_) add(l);
    for (auto& l : flowLabels_) add(l);
    for (auto& s : slots_)
        for (Control* c : std::initializer_list<Control*>{&s->group, &s->zLabel, &s->slider, &s->editor, &s->enabledBox,
                                                          &s->sensorBox, &s->configButton})
            add(*c);
    for (auto& f : flows_) {
        for (Control* c : std::initializer_list<Control*>{&f->group, &f->slider, &f->editor}) add(*c);
        if (f->sensorBox) add(*f->sensorBox);
        if (f->configButton) add(*f->configButton);
    }
    for (auto& m : menu_) add(*m);
}

// 132 bindings to the cycle (the editor and slider of every group, the two boxes of every slot),
// then the leave of the entry flow, the reuse switch and the menu.
void Form::bindHandlers() {
    // The closure keeps a reference to the control, not a copy. The controls sit behind
    // unique_ptr, so their addresses hold even if the vectors move their elements.
    const auto cycle = [this](Control& sender) { return [this, &sender] { edtQ_PH_EChange(sender); }; };
    // With 30 slots and 6 flows this makes 36 x 2 = 72 bindings, and the boxes below add 30 x 2 =
    // 60.
    for (const auto& g : groups_) {
        g.slider->onChange = cycle(*g.slider);
        g.editor->onChange = cycle(*g.editor);
    }
    for (auto& s : slots_) {
        s->enabledBox.onClick = cycle(s->enabledBox);
        s->sensorBox.onClick = cycle(s->sensorBox);
    }
    flow(Flow::Ve).editor.onLeave = [this] { edtV_ELeave(); };
    for (auto& s : slots_) sayReplacements(s->editor, subjectOf(s->row));
    for (auto& f : flows_) sayReplacements(f->editor, subjectOf(f->row));
    chkReuso_.onClick = [this] { chkReusoClick(); };
    edtInstalacao_.onChange = [this] { installationRenamed(); };
    for (auto& m : menu_) m->onClick = [this, label = m.get()] { lblMnuEntradaClick(*label); };
}

// Finds the slot by the position of its row in kSlots, which works because buildControls fills
// slots_ in that same order. The third row of the table gives slots_[2].
const SlotControls& Form::slot(GroupCode code) const {
    const SlotRow* row = findSlot(code);
    if (!row) throw std::out_of_range("no slot has the group code " + std::to_string(code));
    return *slots_[static_cast<std::size_t>(row - kSlots.data())];
}

// Casting const away is sound here, since this overload is only called on a form that is not
// const.
SlotControls& Form::slot(GroupCode code) { return const_cast<SlotControls&>(std::as_const(*this).slot(code)); }

const FlowControls& Form::flow(Flow f) const { return *flows_.at(static_cast<std::size_t>(f)); }

FlowControls& Form::flow(Flow f) { return *flows_.at(static_cast<std::size_t>(f)); }

void Form::showSetIndex(Extended VORNt, std::string title) {
    state_.VORNt = VORNt;
    lblTitulo2_.setCaption(std::move(title));
}

void Form::showPeriodsTitle(std::string title) { lblTitulo2_.setCaption(std::move(title)); }

void Form::markSetResults(const std::string& fault) {
    setNotice(&SimulationState::staleSet, fault.empty() ? std::string() : staleSetNotice(fault));
}

// Joins the parts that are not empty with two spaces, in the order reason, staleSet, replaced.
// With "A", "" and "B" the result is "A  B", without a gap for the empty part.
std::string Form::statusNotice() const {
    std::string notice;
    for (const std::string* part : {&state_.reason, &state_.staleSet, &state_.replaced})
        if (!part->empty()) notice += (notice.empty() ? "" : "  ") + *part;
    return notice;
}

// All editors share the one replaced text, so the editor that settled last decides it, and one
// that replaced nothing clears what another had reported. The closure refers to the editor, which
// must outlive its own handler.
void Form::sayReplacements(ValueEditor& editor, std::string subject) {
    editor.onSettled = [this, &editor, subject = std::move(subject)] {
        const auto& replacement = editor.replacement();
        setNotice(&SimulationState::replaced,
                  replacement ? replacementNotice(subject, *replacement, editor.minValue(), editor.maxValue(), format_)
                              : std::string());
    };
}

// Takes the part as a pointer to member, so the three notices share one path. An unchanged text
// returns early and observers are not told; otherwise the text is stored first, so that an
// observer reading statusNotice sees the new one.
void Form::setNotice(std::string SimulationState::*part, std::string text) {
    if (state_.*part == text) return;
    state_.*part = std::move(text);
    noticeObservers_.notify();
}

ErrorBoxes Form::commitEdit() { return UserInput(focus_).commitEdit(); }

// The registry does not own the control, which must therefore outlive its entry or at least any
// lookup of it. On a duplicate name the first entry stays and the call throws; during construction
// that ends the construction of the form.
void Form::add(Control& control) {
    if (!registry_.emplace(control.name(), &control).second)
        throw std::logic_error("two controls are named " + control.name());
}

// An unknown name gives nullptr, and findAs passes that on, as it does for a control of another
// type.
Control* Form::find(std::string_view name) const {
    const auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second;
}

}  // namespace vorn
