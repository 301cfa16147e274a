// The headless main window: every control the window shows, by name, and every handler of the
// quality model (the recalculation cycle, the reuse switch, the menu, start-up, the chart click).
// The Qt window shows this form and forwards the user's actions to it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chart.h"
#include "controls.h"
#include "flow_limits.h"
#include "curves.h"
#include "focus.h"
#include "installation.h"
#include "slots.h"
#include "user_action.h"
#include "vorn_index.h"

namespace vorn {

// The controls of one parameter slot; the group box's tag is the group code, the editor's tag
// the slot's Z in thousandths.
struct SlotControls {
    SlotControls(const SlotRow& row, const NumberFormat& format);
    SlotControls(const SlotControls&) = delete;
    SlotControls& operator=(const SlotControls&) = delete;
    const SlotRow& row;  // its row of the slot table
    Label group;  // caption: the slot's caption
    Label zLabel;  // "Z:" until the first computation
    Slider slider;
    ValueEditor editor;
    CheckBox enabledBox;  // "Habilitado"
    CheckBox sensorBox;   // "Sensor"
    Button configButton;  // "Configurar", does nothing
};

// The controls of a flow or setting group; tag 0.
struct FlowControls {
    FlowControls(const FlowRow& row, const NumberFormat& format);
    FlowControls(const FlowControls&) = delete;
    FlowControls& operator=(const FlowControls&) = delete;
    const FlowRow& row;  // its row of the flow table
    Label group;
    Slider slider;
    ValueEditor editor;
    std::unique_ptr<CheckBox> sensorBox;   // stream flows only; no handler
    std::unique_ptr<Button> configButton;  // stream flows only; does nothing
};

inline constexpr int kMenuCount = 7;
// Menu labels in page order: Diagrama, Configurar, Entrada, Saída, Reuso, Cálculos, Períodos.
enum class Page : int { Diagrama, Config, Entrada, Saida, Reuso, Resultados, Periodos };

class Form {
    // Before the controls that hold it.
    NumberFormat format_;

public:
    // `version` is the build's "major.minor.release", or empty when there is none.
    explicit Form(char decimalSeparator = '.', std::string version = {});
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The locale's number format for everything shown and read; controls added later hold it too.
    const NumberFormat& numberFormat() const { return format_; }
    char decimalSeparator() const { return format_.decimalSeparator(); }
    void setDecimalSeparator(char c) { format_.setDecimalSeparator(c); }

    // What the handlers computed, and the curves of the chart: read here, written by the form.
    const SimulationState& state() const { return state_; }
    const CurveState& curves() const { return curves_; }
    // The stream page that holds the chart panel; the observers are told when it moves.
    const std::string& pnlGraficoPage() const { return pnlGraficoPage_; }
    Subscription addPnlGraficoPageObserver(Event observer) { return pnlGraficoPageObservers_.add(std::move(observer)); }
    // The chart is shown, with a curve in it, on the page open: what there is to export of it.
    bool chartShowsCurve() const {
        return tc_.visible() && pgControle_.activePage() == pnlGraficoPage_ && !tc_.series().points.empty();
    }

    // The period record's writers: the set index VORNt with the title line that shows it, and
    // the title line alone (the capture's countdown).
    void showSetIndex(Extended VORNt, std::string title);
    void showPeriodsTitle(std::string title);
    // After `fault` the period-set results shown are those of an earlier table; "" when they are
    // the table's again.
    void markSetResults(const std::string& fault);

    // What the status bar says of the results (state().reason, staleSet and replaced, joined),
    // "" for nothing; the observers are told when it changes.
    std::string statusNotice() const;
    Subscription addNoticeObserver(Event observer) { return noticeObservers_.add(std::move(observer)); }
    // Each leave of the editor that replaces the typed text says so under the subject's name (and
    // a leave that replaces nothing ends the notice).
    void sayReplacements(ValueEditor& editor, std::string subject);

    // The controls. Each is the form's for good; the user's actions and the views go through
    // their own operations.
    Label& frmPrincipal() { return frmPrincipal_; }  // the window: its caption
    Label& lblTitulo1() { return lblTitulo1_; }
    Label& lblTitulo2() { return lblTitulo2_; }
    CheckBox& chkReuso() { return chkReuso_; }
    Label& grpReuso() { return grpReuso_; }  // GroupBox22
    Button& btnAdicionaIntervalo() { return btnAdicionaIntervalo_; }
    ListBox& lbxVORNi() { return lbxVORNi_; }
    Label& pnlBranco() { return pnlBranco_; }  // the marker beside the selected menu entry
    PageControl& pgControle() { return pgControle_; }
    Label& lblGrafico() { return lblGrafico_; }
    Chart& tc() { return tc_; }
    // The installation's name on the configuration page; the title line names it.
    TextField& edtInstalacao() { return edtInstalacao_; }
    const TextField& edtInstalacao() const { return edtInstalacao_; }
    // "Sistema de Exemplo" or the installation's name, as the title line shows it.
    std::string installation() const { return shownInstallation(edtInstalacao_.text()); }
    const Label& frmPrincipal() const { return frmPrincipal_; }
    const Label& lblTitulo1() const { return lblTitulo1_; }
    const Label& lblTitulo2() const { return lblTitulo2_; }
    const CheckBox& chkReuso() const { return chkReuso_; }
    const Label& grpReuso() const { return grpReuso_; }
    const Button& btnAdicionaIntervalo() const { return btnAdicionaIntervalo_; }
    const ListBox& lbxVORNi() const { return lbxVORNi_; }
    const Label& pnlBranco() const { return pnlBranco_; }
    const PageControl& pgControle() const { return pgControle_; }
    const Label& lblGrafico() const { return lblGrafico_; }
    const Chart& tc() const { return tc_; }

    Focus& focus() { return focus_; }
    const Focus& focus() const { return focus_; }
    // Commits the edit in progress: the focus goes to none, so the editor that held it leaves
    // (its focus loss clamps it, with its change event). The error boxes that this raised.
    ErrorBoxes commitEdit();

    SlotControls& slot(GroupCode code);  // the code must name a slot
    const SlotControls& slot(GroupCode code) const;
    FlowControls& flow(Flow f);  // Qd to Vr
    const FlowControls& flow(Flow f) const;
    Label& qualityLabel(Stream s) { return qualityLabels_[static_cast<std::size_t>(s)]; }  // lblQ_E, lblQ_S, lblQ_Reuso
    Label& flowLabel(Stream s) { return flowLabels_[static_cast<std::size_t>(s)]; }  // lblV_e, lblV_S, lblV_Reuso
    const Label& qualityLabel(Stream s) const { return qualityLabels_[static_cast<std::size_t>(s)]; }
    const Label& flowLabel(Stream s) const { return flowLabels_[static_cast<std::size_t>(s)]; }
    MenuLabel& menuLabel(Page p) { return *menu_[static_cast<std::size_t>(p)]; }

    // Every named control; other parts of the window add theirs.
    void add(Control& control);
    Control* find(std::string_view name) const;
    template <typename T>
    T* findAs(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }
    const std::map<std::string, Control*, std::less<>>& controls() const { return registry_; }

    // Handlers. Each may end by a HandlerError (an arithmetic fault or a conversion error) that
    // the window shows in an error box; what the handler changed before stays.
    void edtQ_PH_EChange(Control& sender);  // the recalculation cycle
    void chkReusoClick();
    void lblMnuEntradaClick(MenuLabel& sender);
    void lblMnuEntradaMouseMove(MenuLabel& sender);
    void lblMnuCalculosMouseLeave(MenuLabel& sender);
    void FormShow();  // once; a second call does nothing
    bool shown() const { return shown_; }
    // A mouse button down on the chart at the column whose horizontal value is xValue.
    void tcMouseDown(double xValue);

    void fncCalculaQTotal();
    // VORNi of the values with the reuse switch as it is; kIndexFailed with state().error set.
    Extended fncCalculaVORN(const IndexValues& values);
    // The values as the editors and the stream qualities hold them now.
    IndexValues indexValues() const;

    // The window's caption for a build version ("" when the build has none).
    static std::string caption(const std::string& version);

private:
    friend struct FormTestAccess;  // tests and benchmarks place computed values without a cycle

    // A group of the cycle: a slot (code > 0) or a flow or setting group (code 0).
    struct Group {
        GroupCode code;
        Slider* slider;
        ValueEditor* editor;
        Label* zLabel;  // slots only
    };
    enum class Role { Slider, Editor, EnabledBox, SensorBox };
    struct Member {
        const Group* group;
        Role role;
    };

    void buildControls();
    void layOut();
    void bindHandlers();
    void joinGroups();

    // The steps of the cycle (edtQ_PH_EChange) after its busy guard.
    void recalculate(Control& sender);
    bool followSlider(const Group& g);  // false: the cycle ends here
    bool followEditor(const Group& g);
    void followEnabledBox(const Group& g, const CheckBox& box);
    void commonSteps(const Control& sender, GroupCode code);
    // The limits of Vr and Vs from Ve; `clamp` also brings those flows within them.
    void applyFlowLimits(bool clamp);
    // edtV_E has left: the clamps that its typing skipped run now, with edtV_E as sender.
    void edtV_ELeave();
    void writeFlowLabels(const IndexValues& values);
    std::string titlePrefix() const;  // "Sistema de Exemplo. VORNi: "
    void setNotice(std::string SimulationState::*part, std::string text);
    void clearTitle();  // the title line without a result while the index runs
    void writeTitle();  // the title line with the index's result or its error
    void installationRenamed();  // the title line names the new installation

    // Calls `slotFn(SlotControls&)` and `flowFn(FlowControls&)` in form order: page by page, the
    // groups in slot order with the page's flow group between the ninth and the tenth slot.
    template <typename SlotFn, typename FlowFn>
    void forEachGroupInFormOrder(SlotFn slotFn, FlowFn flowFn);

    SimulationState state_;
    CurveState curves_;
    std::string pnlGraficoPage_ = "tabQ_E";
    Observers pnlGraficoPageObservers_;
    Observers noticeObservers_;

    Label frmPrincipal_;
    Label lblTitulo1_, lblTitulo2_;
    std::array<Label, kStreamCount> qualityLabels_;
    std::array<Label, kStreamCount> flowLabels_;
    std::vector<std::unique_ptr<SlotControls>> slots_;  // the order of kSlots
    std::vector<std::unique_ptr<FlowControls>> flows_;  // Qd, Vd, Vf, Ve, Vs, Vr
    CheckBox chkReuso_;
    Label grpReuso_;
    Button btnAdicionaIntervalo_;
    ListBox lbxVORNi_;
    std::vector<std::unique_ptr<MenuLabel>> menu_;  // in page order
    Label pnlBranco_;
    PageControl pgControle_;
    Label lblGrafico_;
    Chart tc_;
    TextField edtInstalacao_;

    std::string version_;
    Focus focus_;
    bool shown_ = false;
    bool flowClampsWaiting_ = false;  // a cycle of typing into edtV_E left Vr and Vs unclamped
    std::map<std::string, Control*, std::less<>> registry_;
    std::vector<Group> groups_;
    std::unordered_map<const Control*, Member> members_;
};

template <typename SlotFn, typename FlowFn>
void Form::forEachGroupInFormOrder(SlotFn slotFn, FlowFn flowFn) {
    for (const auto& stream : kStreams) {
        const auto streamSlots = slotsOf(stream.stream);
        for (std::size_t i = 0; i < streamSlots.size(); ++i) {
            if (i + 1 == streamSlots.size()) flowFn(flow(flowOf(stream.stream)));
            slotFn(slot(streamSlots[i].code));
        }
    }
}

}  // namespace vorn
