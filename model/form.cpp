// The form's construction: every control from the slot and flow tables, the start values, the
// bindings of the handlers and the registry of names.
#include "form.h"

#include <stdexcept>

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
    enabledBox.setChecked(s.enabledAtStart);
    slider.setEnabled(s.enabledAtStart);
    editor.setEnabled(s.enabledAtStart);
}

FlowControls::FlowControls(const FlowRow& s, const NumberFormat& format)
    : row(s),
      group(s.groupBox, s.groupCaption),
      slider(s.slider, s.sliderMin, s.sliderMax),
      editor(s.editor, format, s.minValue, s.maxValue, s.increment) {
    if (s.sensorBox) sensorBox = std::make_unique<CheckBox>(s.sensorBox, "Sensor");
    if (s.configButton) configButton = std::make_unique<Button>(s.configButton, "Configurar");
    editor.setValue(s.startValue);
    slider.setPosition(s.sliderStart);
    editor.setEnabled(s.enabledAtStart);
}

Form::Form(char decimalSeparator, std::string version)
    : format_(decimalSeparator),
      frmPrincipal("frmPrincipal"),
      lblTitulo1("lblTitulo1", {}, kGreen, kSkyBlue),
      lblTitulo2("lblTitulo2", {}, kGreen, kSkyBlue),
      qualityLabels{streamLabel(kStreams[0].qualityLabel, Stream::Entry),
                    streamLabel(kStreams[1].qualityLabel, Stream::Exit),
                    streamLabel(kStreams[2].qualityLabel, Stream::Reuse)},
      flowLabels{streamLabel(kStreams[0].flowLabel, Stream::Entry), streamLabel(kStreams[1].flowLabel, Stream::Exit),
                 streamLabel(kStreams[2].flowLabel, Stream::Reuse)},
      chkReuso(kReuseSwitch.checkBox, kReuseSwitch.caption),
      grpReuso(kReuseSwitch.groupBox, kReuseSwitch.groupCaption),
      btnAdicionaIntervalo("btnAdicionaIntervalo", "A&dicionar Resultado aos Períodos"),
      lbxVORNi("lbxVORNi"),
      pnlBranco("pnlBranco", {}, kBlack, kWhite),
      pgControle("pgControle",
                 {"tabDiagrama", "tabConfig", "tabQ_E", "tabQ_S", "tabReuso", "tabResultados", "tabPeriodos"}),
      lblGrafico("lblGrafico", " ", kNavy, kWhite),
      tc(curves, lblGrafico, format_),
      version_(std::move(version)) {
    buildControls();
    layOut();
    joinGroups();
    bindHandlers();
    curves.attach(&tc);
}

void Form::buildControls() {
    btnAdicionaIntervalo.setEnabled(false);
    slots.reserve(kSlots.size());
    for (const auto& row : kSlots) slots.push_back(std::make_unique<SlotControls>(row, format_));
    for (const auto f : {Flow::Qd, Flow::Vd, Flow::Vf, Flow::Ve, Flow::Vs, Flow::Vr})
        flows.push_back(std::make_unique<FlowControls>(flowRow(f), format_));
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        auto label = std::make_unique<MenuLabel>(kMenu[i].name, kMenu[i].caption, kBlack, kSkyBlue);
        label->setTag(static_cast<std::int32_t>(i));
        menu.push_back(std::move(label));
    }
    menuLabel(Page::Reuso).setEnabled(false);  // until chkReuso is checked
}

void Form::joinGroups() {
    groups_.reserve(slots.size() + flows.size());
    for (auto& s : slots) groups_.push_back({s->row.code, &s->slider, &s->editor, &s->zLabel});
    for (auto& f : flows) groups_.push_back({kNoSlot, &f->slider, &f->editor, nullptr});
    for (const auto& g : groups_) {
        members_[g.slider] = {&g, Role::Slider};
        members_[g.editor] = {&g, Role::Editor};
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        members_[&slots[i]->enabledBox] = {&groups_[i], Role::CheckBox};
        members_[&slots[i]->sensorBox] = {&groups_[i], Role::CheckBox};
    }

    for (Control* c : std::initializer_list<Control*>{&frmPrincipal, &lblTitulo1, &lblTitulo2, &chkReuso, &grpReuso,
                                                      &btnAdicionaIntervalo, &lbxVORNi, &pnlBranco, &pgControle,
                                                      &lblGrafico, &tc})
        add(*c);
    for (auto& l : qualityLabels) add(l);
    for (auto& l : flowLabels) add(l);
    for (auto& s : slots)
        for (Control* c : std::initializer_list<Control*>{&s->group, &s->zLabel, &s->slider, &s->editor, &s->enabledBox,
                                                          &s->sensorBox, &s->configButton})
            add(*c);
    for (auto& f : flows) {
        for (Control* c : std::initializer_list<Control*>{&f->group, &f->slider, &f->editor}) add(*c);
        if (f->sensorBox) add(*f->sensorBox);
        if (f->configButton) add(*f->configButton);
    }
    for (auto& m : menu) add(*m);
}

// 132 bindings to the cycle: the editor and slider of every group, the two boxes of every slot.
void Form::bindHandlers() {
    const auto cycle = [this](Control& sender) { return [this, &sender] { edtQ_PH_EChange(sender); }; };
    for (const auto& g : groups_) {
        g.slider->onChange = cycle(*g.slider);
        g.editor->onChange = cycle(*g.editor);
    }
    for (auto& s : slots) {
        s->enabledBox.onClick = cycle(s->enabledBox);
        s->sensorBox.onClick = cycle(s->sensorBox);
    }
    chkReuso.onClick = [this] { chkReusoClick(); };
    for (auto& m : menu) m->onClick = [this, label = m.get()] { lblMnuEntradaClick(*label); };
}

SlotControls& Form::slot(GroupCode code) {
    const SlotRow* row = findSlot(code);
    if (!row) throw std::out_of_range("no slot has the group code " + std::to_string(code));
    return *slots[static_cast<std::size_t>(row - kSlots.data())];
}

FlowControls& Form::flow(Flow f) { return *flows.at(static_cast<std::size_t>(f)); }

void Form::add(Control& control) {
    if (!registry_.emplace(control.name(), &control).second)
        throw std::logic_error("two controls are named " + control.name());
}

Control* Form::find(std::string_view name) const {
    const auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second;
}

}  // namespace vorn
