/*
 * Builds the help for a named control: its quantity, unit, current range and meaning.
 * controlHelp() searches the slots, the flows, the switches and finally the installation name
 * field, and returns the first match; helpText() lays that result out as lines. rangeEditor()
 * leads from a group box, label or slider to the value editor it belongs with, so all of them
 * share one help. The wording lies in constant tables reached by kind, stream or flow position, so
 * the order of their rows is part of the logic.
 */
#include "control_help.h"

#include <array>
#include <cstdio>

#include "flow_limits.h"
#include "text.h"

namespace vorn {

namespace {

// Shared by the parameter and flow tables. All three texts have to be set in each row, because
// controlHelp builds std::string objects from them and a null pointer is not allowed there.
struct QuantityRow {
    const char* quantity;
    const char* unit;
    const char* meaning;
};

// The parameters, by kind code - 1: what the quality curve makes of each value.
constexpr std::array<QuantityRow, kKindCount> kKinds{{
    {"pH", "sem unidade (escala de pH)", "Z é 1 em pH 7,21 e cai para a água ácida ou alcalina (0 abaixo de 2 e acima de 11,89)."},
    {"Coliformes fecais", "log₁₀ do NMP por 100 ml (escala logarítmica: 2 são 100, 6 são 1 000 000 por 100 ml)",
     "Cada unidade a mais são dez vezes mais coliformes; Z cai de 1 em 0 até 0 em 6."},
    {"Demanda bioquímica de oxigênio (DBO)", "mg/l", "Mais matéria orgânica, menor Z: 1 em 0 e 0 a partir de 30 mg/l."},
    {"Afastamento da temperatura de equilíbrio", "°C (temperatura da água menos a de equilíbrio)",
     "Z é 1 sem afastamento e cai com ele: 0,51 em -5 °C, 0 a partir de 14,29 °C."},
    {"Oxigênio dissolvido", "% da saturação", "Z é 1 em 97,16 % e cai com a falta de oxigênio e com a supersaturação."},
    {"Turbidez", "UFT (unidades de turbidez)", "Mais turva, menor Z: 1 em 0 e 0 a partir de 100 UFT."},
    {"Fósforo total", "mg/l", "Mais fósforo, menor Z: 1 em 0 e quase 0 a partir de 8,58 mg/l."},
    {"Resíduos totais", "mg/l", "Z é 1 entre 38,46 e 57,69 mg/l e cai acima, até 0 em 500 mg/l."},
    {"Nitrogênio total", "mg/l", "Mais nitrogênio, menor Z: 1 em 0 e 0 a partir de 97,8 mg/l."},
    {"Variável qualquer", "a do parâmetro escolhido (0 a 100)", "Um parâmetro livre: Z cai em linha reta de 1 em 0 até 0 em 100."},
}};

// What a stream's Z does to the index, by stream.
constexpr std::array<const char*, kStreamCount> kStreamEffect{
    "Na entrada, Z entra na qualidade Qe: com a mesma saída, Qe maior é mais degradação (CAD) e baixa o VORNi.",
    "Na saída, Z entra na qualidade Qs: Qs maior (até Qe) é menos degradação (CAD) e menor CAIs, e eleva o VORNi.",
    "No reuso, Z entra na qualidade Qr, que se mistura à entrada (Qmix) com o reuso habilitado: com a mesma saída, "
    "baixa o VORNi.",
};
// Indexed by the same stream value as kStreamEffect, so both lists must keep the same order.
constexpr std::array<const char*, kStreamCount> kStreamNames{"Entrada", "Saída", "Reuso"};

// The flows and settings, by Flow.
constexpr std::array<QuantityRow, 7> kFlowRows{{
    {"Qualidade de referência da descarga (Qd)", "sem unidade (0 a 1)",
     "A qualidade que a saída deveria ter: quanto mais Qs fica abaixo de Qd, maior o CAIs e menor o VORNi; fica "
     "sempre acima de Qs."},
    {"Vazão de diluição da descarga (Vd)", "l/s",
     "A água que recebe e dilui a saída: quanto maior Vd, menor o CAIs e maior o VORNi."},
    {"Vazão da fonte (Vf)", "l/s",
     "O rio de onde a água é captada: quanto maior Vf diante de Ve, menor o CAIe e maior o VORNi."},
    {"Vazão de entrada (Ve)", "l/s",
     "A água captada: quanto mais perto de Vf, maior o CAIe e menor o VORNi (Ve igual a Vf dá VORNi 0); limita "
     "Vs e Vr."},
    {"Vazão de saída (Vs)", "l/s", "A água devolvida: mais saída aumenta a degradação (CAD) e o CAIs; não passa de Ve."},
    {"Vazão de reuso (Vr)", "l/s",
     "A água reaproveitada, somada à entrada na mistura (Qmix) e na degradação (CAD); conta só com o reuso "
     "habilitado."},
    {"Intervalo da captura automática", "segundos",
     "A cada intervalo o resultado é registrado como um período; não entra no índice."},
}};

// The switches and buttons, by name; a slot's boxes and button are looked up by role.
struct SwitchRow {
    // Matched by its full text against the control's name, so renaming a control without changing
    // its row here leaves it without help.
    const char* name;
    const char* quantity;
    const char* meaning;
};
constexpr SwitchRow kSwitches[] = {
    {"chkReuso", "Reuso de água",
     "Inclui a água de reuso no cálculo (Qmix e CAD) e habilita a página \".: Reuso\"."},
    {"chkIntervalos", "Intervalos automáticos", "Habilita a captura automática de um período a cada intervalo."},
    {"btnIniciaTimer", "Captura automática", "Inicia ou para a captura automática de períodos."},
    {"btnAdicionaIntervalo", "Adicionar resultado aos períodos",
     "Registra o resultado instantâneo como um período (no máximo 10) e recalcula o VORNt; só se habilita quando "
     "o VORNi foi calculado."},
    {"btnExcluir", "Excluir período", "Exclui o período selecionado (tecla Delete) e recalcula o VORNt."},
    {"lbxVORNi", "Resultados instantâneos",
     "Qe, Ve, Qs, Vs (e Qr, Vr com reuso), os indicadores CAD, CAIe e CAIs e o índice VORNi."},
    {"lbxVORNt", "Resultados dos períodos",
     "As médias dos períodos, as dispersões CAAs e CAAe, os indicadores CAD, CAIe e CAIs e o índice VORNt."},
    {"grdPeriodos", "Períodos registrados", "Um período por linha: vazões, qualidades, ajustes e VORNi."},
};

// One text serves the enabling box of every slot; the heading that controlHelp puts before it
// names the parameter and the stream.
constexpr const char* kEnabledMeaning =
    "Liga ou desliga o parâmetro na qualidade da corrente; o k-ésimo habilitado, na ordem dos parâmetros, "
    "pesa como a potência 1/k.";
constexpr const char* kSensorMeaning = "Marca o parâmetro como lido de um sensor; não muda o cálculo.";
constexpr const char* kConfigMeaning = "A configuração do sensor do parâmetro.";
constexpr const char* kFlowSensorMeaning = "Marca a vazão como lida de um sensor; não muda o cálculo.";
constexpr const char* kFlowConfigMeaning = "A configuração do sensor da vazão.";

// A bound as the window writes numbers: no more decimals than it needs, the form's separator.
std::string bound(double value, char separator) {
    char buffer[64];
    // Fifteen significant digits bring back the decimal that was meant: 11.89 prints as "11.89",
    // where seventeen digits could show the rounding of the binary value. The "g" form also drops
    // trailing zeros, so 100.0 prints as "100".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return swapSeparator(buffer, '.', separator);
}

// Takes the limits from the editor itself rather than from a table, so the text agrees with what
// the editor holds when help is asked for.
std::string rangeOf(const ValueEditor& editor, const std::string& unit, char separator) {
    // For limits 0 and 100 with the turbidity unit this gives "0 a 100 UFT": the unit is cut at
    // its first space, and one without a space, such as "l/s", is kept whole. The comparison is
    // with the full unit text of the tables, so a unit reworded there loses its symbol here until
    // this list is changed too.
    std::string range = bound(editor.minValue(), separator) + " a " + bound(editor.maxValue(), separator);
    // A unit that is a short symbol follows the bounds.
    if (unit == "l/s" || unit == "mg/l" || unit == "segundos" || unit == "UFT (unidades de turbidez)")
        range += " " + unit.substr(0, unit.find(' '));
    // Units that are descriptions, such as that of pH, are left out of the range; helpText gives
    // them on a line of their own.
    return range;
}

}  // namespace

// Returns the name of the editor behind a control, or an empty view when the name belongs to no
// slot or flow with a range. Boxes and configuration buttons are not covered here; controlHelp
// matches them separately.
std::string_view rangeEditor(std::string_view name) {
    for (const auto& row : kSlots)
        for (const char* control : {row.groupBox, row.zLabel, row.slider, row.editor})
            if (name == control) return row.editor;
    for (const auto& row : kFlows)
        if (name == row.editor || (row.slider && name == row.slider) || (*row.groupBox && name == row.groupBox))
            return row.editor;
    return {};
}

// Names are compared exactly, and a name found nowhere gives nullopt, so a caller has to check
// before using the result.
std::optional<ControlHelp> controlHelp(const Form& form, std::string_view name) {
    const char separator = form.decimalSeparator();
    for (const auto& row : kSlots) {
        const SlotControls& slot = form.slot(row.code);
        // Kind codes start at 1 and the table at 0, hence the subtraction.
        const QuantityRow& kind = kKinds[static_cast<std::size_t>(row.kind()) - 1];
        const auto stream = static_cast<std::size_t>(row.stream());
        // The stream is part of the heading because the same kind can occur in several streams: pH
        // in the first one reads "pH, Entrada".
        const std::string quantity = std::string(kind.quantity) + ", " + kStreamNames[stream];
        // Going through rangeEditor lets the slider, the label, the group box and the editor of a
        // slot all end here. The meaning joins two texts, what the value does to Z and what that Z
        // does to the index.
        if (rangeEditor(name) == row.editor)
            return ControlHelp{quantity, kind.unit, rangeOf(slot.editor, kind.unit, separator),
                               std::string(kind.meaning) + " " + kStreamEffect[stream]};
        // Unit and range stay empty for boxes and buttons, which makes helpText leave out both
        // lines.
        if (name == row.enabledBox) return ControlHelp{quantity + ": Habilitado", "", "", kEnabledMeaning};
        if (name == row.sensorBox) return ControlHelp{quantity + ": Sensor", "", "", kSensorMeaning};
        if (name == row.configButton) return ControlHelp{quantity + ": Configurar", "", "", kConfigMeaning};
    }
    // The position f reads both tables, so kFlowRows needs one row for each flow, in the order of
    // kFlows; a row out of place would describe the wrong flow.
    for (std::size_t f = 0; f < kFlows.size(); ++f) {
        const FlowRow& row = kFlows[f];
        const QuantityRow& help = kFlowRows[f];
        if (rangeEditor(name) == row.editor) {
            // The editor is looked up by name and may not be found as a ValueEditor; the range is
            // then left empty and the rest of the help still stands.
            const auto* editor = form.findAs<ValueEditor>(row.editor);
            return ControlHelp{help.quantity, help.unit, editor ? rangeOf(*editor, help.unit, separator) : "", help.meaning};
        }
        // The sensor box and the button are optional for a flow, so the pointers are tested before
        // the comparison.
        if (row.sensorBox && name == row.sensorBox)
            return ControlHelp{std::string(help.quantity) + ": Sensor", "", "", kFlowSensorMeaning};
        if (row.configButton && name == row.configButton)
            return ControlHelp{std::string(help.quantity) + ": Configurar", "", "", kFlowConfigMeaning};
    }
    for (const auto& row : kSwitches)
        if (name == row.name) return ControlHelp{row.quantity, "", "", row.meaning};
    // The name comes from the control itself, and the length limit and sample name from their
    // constants, so this help follows a change to any of them.
    if (name == form.edtInstalacao().name())
        return ControlHelp{"Nome da instalação", "texto, até " + std::to_string(kInstallationNameMaxLength) + " caracteres",
                           "", std::string("Aparece no título, no relatório e nas exportações; vazio, o título diz \"") +
                                   kSampleInstallation + "\"."};
    return std::nullopt;
}

// The quantity comes first and the meaning last, with unit and range between them when present. A
// flow reads for example "Vazão de saída (Vs)", "Unidade: l/s", its range, then its meaning, each
// on its own line.
std::string helpText(const ControlHelp& help) {
    std::string text = help.quantity;
    if (!help.unit.empty()) text += "\nUnidade: " + help.unit;
    if (!help.range.empty()) text += "\nFaixa nesta página: " + help.range;
    return text + "\n" + help.meaning;
}

}  // namespace vorn
