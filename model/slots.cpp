/*
 * Holds the constant tables that describe streams, slots and flows, and the small lookups that
 * turn a stream or group code into rows of them. The tables are tied together by position: the
 * stream number picks a block of ten in kSlots, and the flow number picks a row in kFlows, so
 * moving a row can break a lookup without any compile error. Codes are matched by value instead,
 * through findSlot, which slotsInWindowOrder uses to list a stream by kind. Nothing here changes
 * at run time, so pointers and spans into the tables stay valid for the whole program.
 */
#include "slots.h"

namespace vorn {

// The rows stand in the order of the Stream numbers, so that a stream's number is also its index
// here. The page names are spelt the same way in chartPanelPage in startup.cpp, so a renamed page
// has to be changed in both places.
const std::array<StreamRow, kStreamCount> kStreams{{
    {Stream::Entry, "Entrada", "tabQ_E", "pnlQ_E", "lblQ_E", " Qualidade Entrada, Q = ", "lblV_e"},
    {Stream::Exit, "Saída", "tabQ_S", "pnlQ_S", "lblQ_S", " Qualidade Saída, Q = ", "lblV_S"},
    {Stream::Reuse, "Reuso", "tabReuso", "pnlReuso", "lblQ_Reuso", " Qualidade Reuso, Q = ", "lblV_Reuso"},
}};

// clang-format off
const std::array<SlotRow, 30> kSlots{{
    // code order caption                                          min   max     inc   start  slider range    start  enabled  group box     Z label      slider         editor               Habilitado     Sensor          Configurar    measurement header
    {1,   1,  " PH da Água  ",                                     2,    12,     0.01, 7.21,  200, 1200,     721,  false, "grpPH_E",    "lblQ_PH_E",  "trkQ_PH_E",   "edtQ_PH_E",         "chkQ_QH_E",   "dxCheckbox9",  "dxButton2", "PH da Água (Entrada)"},
    {2,   2,  " Coliformes fecais  ",                              0,    6,      0.01, 0,     0,   600,      0,    false, "grpCF_E",    "lblQ_CF_E",  "trkQ_CF_E",   "edtQ_CF_E",         "chkQ_CF_E",   "dxCheckbox10", "dxButton3", "Coliformes fecais (Entrada)"},
    {3,   3,  " Demanda Bioquímica de Oxigênio  ",                 0,    30,     0.01, 0,     0,   3000,     0,    false, "grpDBO_E",   "lblQ_DBO_E", "trkQ_DBO_E",  "edtQ_DBO_E",        "chkQ_DBO_E",  "dxCheckbox11", "dxButton4", "Demanda Bioquímica de Oxigênio (Entrada)"},
    {4,   4,  " Afastamento da Temperatura de Equilíbrio",         -5,   14.29,  0.01, 0,     -500, 1429,    0,    false, "grpATE_E",   "lblQ_ATE_E", "trkQ_ATE_E",  "edtQ_ATE_E",        "chkQ_ATE_E",  "dxCheckbox12", "dxButton5", "Afastamento da Temperatura de Equilíbrio (Entrada)"},
    {5,   5,  " Oxigênio dissolvido (% saturação)  ",              0,    151,    0.01, 97.16, 0,   15100,    9716, false, "grpOD_E",    "lblQ_OD_E",  "trkQ_OD_E",   "edtQ_OD_E",         "chkQ_OD_E",   "dxCheckbox13", "dxButton6", "Oxigênio dissolvido (% saturação) (Entrada)"},
    {6,   6,  " Turbidez (U.F.T)  ",                               0,    100,    1,    0,     0,   10000,    0,    false, "grpTB_E",    "lblQ_TB_E",  "trkQ_TB_E",   "edtQ_TB_E",         "chkQ_TB_E",   "dxCheckbox14", "dxButton7", "Turbidez (U.F.T) (Entrada)"},
    {7,   7,  " Fósforo Total (mg/l)  ",                           0,    10,     0.01, 0,     0,   1000,     0,    false, "grpP_E",     "lblQ_P_E",   "trkQ_P_E",    "edtQ_P_E",          "chkQ_P_E",    "dxCheckbox15", "dxButton8", "Fósforo Total (mg/l) (Entrada)"},
    {9,   8,  " Nitrogênio Total (mg/l)  ",                        0,    100,    1,    0,     0,   10000,    0,    false, "grpN_E",     "lblQ_N_E",   "trkQ_N_E",    "edtQ_N_E",          "chkQ_N_E",    "dxCheckbox17", "dxButton10", "Nitrogênio Total (mg/l) (Entrada)"},
    {8,   9,  " Resíduos totais  (mg/l)  ",                        0,    500,    1,    50,    0,   50000,    5000, false, "grpRT_E",    "lblQ_RT_E",  "trkQ_RT_E",   "edtQ_RT_E",         "chkQ_RT_E",   "dxCheckbox16", "dxButton9", "Resíduos totais (mg/l) (Entrada)"},
    {10,  10, " Variável Qualquer ",                               0,    100,    0.01, 0,     0,   10000,    0,    true,  "grpN_VQ",    "rmLabel4",   "trkQ_V_Q",    "rmFloatSpinEdit11", "dxCheckbox32","dxCheckbox33", "dxButton23", "Variável Qualquer (Entrada)"},

    {101, 1,  " PH da Água  ",                                     0,    14,     0.01, 7.21,  0,   1400,     721,  false, "GroupBox2",  "rmLabel6",   "rmTrackBar1", "rmFloatSpinEdit1",  "dxCheckbox1", "dxCheckbox3",  "dxButton12", "PH da Água (Saída)"},
    {102, 2,  " Coliformes fecais  ",                              0,    7,      0.01, 0,     0,   700,      0,    false, "GroupBox3",  "rmLabel7",   "rmTrackBar2", "rmFloatSpinEdit2",  "dxCheckbox4", "dxCheckbox5",  "dxButton13", "Coliformes fecais (Saída)"},
    {103, 3,  " Demanda Bioquímica de Oxigênio  ",                 0,    60,     0.01, 0,     0,   6000,     0,    false, "GroupBox4",  "rmLabel8",   "rmTrackBar3", "rmFloatSpinEdit3",  "dxCheckbox6", "dxCheckbox7",  "dxButton14", "Demanda Bioquímica de Oxigênio (Saída)"},
    {104, 4,  " Afastamento da Temperatura de Equilíbrio",         -5,   25,     0.01, 0,     -500, 2500,    0,    false, "GroupBox5",  "rmLabel9",   "rmTrackBar4", "rmFloatSpinEdit4",  "dxCheckbox8", "dxCheckbox18", "dxButton15", "Afastamento da Temperatura de Equilíbrio (Saída)"},
    {105, 5,  " Oxigênio dissolvido (% saturação)  ",              0,    200,    1,    97.16, 0,   20000,    9716, false, "GroupBox6",  "rmLabel10",  "rmTrackBar5", "rmFloatSpinEdit5",  "dxCheckbox19","dxCheckbox20", "dxButton16", "Oxigênio dissolvido (% saturação) (Saída)"},
    {106, 6,  " Turbidez (U.F.T)  ",                               0,    140,    1,    0,     0,   14000,    0,    false, "GroupBox7",  "rmLabel11",  "rmTrackBar6", "rmFloatSpinEdit6",  "dxCheckbox21","dxCheckbox22", "dxButton17", "Turbidez (U.F.T) (Saída)"},
    {107, 7,  " Fósforo Total (mg/l)  ",                           0,    14,     0.01, 0,     0,   1400,     0,    false, "GroupBox8",  "rmLabel12",  "rmTrackBar7", "rmFloatSpinEdit7",  "dxCheckbox23","dxCheckbox24", "dxButton18", "Fósforo Total (mg/l) (Saída)"},
    {110, 8,  " Variável qualquer ",                               0,    100,    0.01, 10,    0,   10000,    1000, true,  "GroupBox9",  "rmLabel13",  "rmTrackBar8", "rmFloatSpinEdit8",  "dxCheckbox25","dxCheckbox26", "dxButton19", "Variável qualquer (Saída)"},
    {108, 9,  " Resíduos totais  (mg/l)  ",                        0,    600,    1,    50,    0,   60000,    5000, false, "GroupBox10", "rmLabel14",  "rmTrackBar9", "rmFloatSpinEdit9",  "dxCheckbox27","dxCheckbox28", "dxButton20", "Resíduos totais (mg/l) (Saída)"},
    {109, 10, " Nitrogênio Total (mg/l)  ",                        0,    120,    1,    0,     0,   12000,    0,    false, "GroupBox11", "rmLabel2",   "rmTrackBar11","rmFloatSpinEdit10", "dxCheckbox30","dxCheckbox31", "dxButton22", "Nitrogênio Total (mg/l) (Saída)"},

    {201, 1,  " PH da Água  ",                                     0,    14,     0.01, 3,     0,   1400,     300,  true,  "GroupBox13", "rmLabel17",  "rmTrackBar13","rmFloatSpinEdit12", "dxCheckbox34","dxCheckbox35", "dxButton24", "PH da Água (Reuso)"},
    {202, 2,  " Coliformes fecais  ",                              0,    7,      0.01, 2,     0,   700,      200,  false, "GroupBox14", "rmLabel18",  "rmTrackBar14","rmFloatSpinEdit13", "dxCheckbox36","dxCheckbox37", "dxButton25", "Coliformes fecais (Reuso)"},
    {203, 3,  " Demanda Bioquímica de Oxigênio  ",                 0,    60,     0.01, 20,    0,   6000,     2000, false, "GroupBox15", "rmLabel19",  "rmTrackBar15","rmFloatSpinEdit14", "dxCheckbox38","dxCheckbox39", "dxButton26", "Demanda Bioquímica de Oxigênio (Reuso)"},
    {204, 4,  " Afastamento da Temperatura de Equilíbrio",         -5,   25,     0.01, 5,     -500, 2500,    0,    false, "GroupBox16", "rmLabel20",  "rmTrackBar16","rmFloatSpinEdit15", "dxCheckbox40","dxCheckbox41", "dxButton27", "Afastamento da Temperatura de Equilíbrio (Reuso)"},
    {205, 5,  " Oxigênio dissolvido (% saturação)  ",              0,    200,    1,    50,    0,   20000,    5000, false, "GroupBox17", "rmLabel21",  "rmTrackBar17","rmFloatSpinEdit16", "dxCheckbox42","dxCheckbox43", "dxButton28", "Oxigênio dissolvido (% saturação) (Reuso)"},
    {206, 6,  " Turbidez (U.F.T)  ",                               0,    140,    1,    50,    0,   14000,    5000, false, "GroupBox18", "rmLabel22",  "rmTrackBar18","rmFloatSpinEdit17", "dxCheckbox44","dxCheckbox45", "dxButton29", "Turbidez (U.F.T) (Reuso)"},
    {207, 7,  " Fósforo Total (mg/l)  ",                           0,    14,     0.01, 2,     0,   1400,     200,  false, "GroupBox19", "rmLabel23",  "rmTrackBar19","rmFloatSpinEdit18", "dxCheckbox46","dxCheckbox47", "dxButton30", "Fósforo Total (mg/l) (Reuso)"},
    {210, 8,  " Variável qualquer ",                               0,    100,    1,    10,    0,   10000,    1000, false, "GroupBox20", "rmLabel24",  "rmTrackBar20","rmFloatSpinEdit19", "dxCheckbox48","dxCheckbox49", "dxButton31", "Variável qualquer (Reuso)"},
    {208, 9,  " Resíduos totais  (mg/l)  ",                        0,    600,    1,    100,   0,   60000,    10000,false, "GroupBox21", "rmLabel25",  "rmTrackBar21","rmFloatSpinEdit20", "dxCheckbox50","dxCheckbox51", "dxButton32", "Resíduos totais (mg/l) (Reuso)"},
    {209, 10, " Nitrogênio Total (mg/l)  ",                        0,    120,    1,    10,    0,   12000,    1000, false, "GroupBox23", "rmLabel26",  "rmTrackBar23","rmFloatSpinEdit22", "dxCheckbox53","dxCheckbox54", "dxButton34", "Nitrogênio Total (mg/l) (Reuso)"},
}};

// The rows must follow the order of the Flow enum, because flowRow indexes the table by the enum's
// number without a check: Flow::Ve is 3 and has to find the grpV_E row. This is not the order in
// which a row of values is entered; kFlowsBeforeSlots sets that. Slider numbers are hundredths of
// the editor's: Ve runs from 0.5 to 400, so its slider runs from 50 to 40000 and starts at 1000
// for 10. The timer has no slider, so its three slider numbers are just zeros.
const std::array<FlowRow, 7> kFlows{{
    // group box     caption                          editor        slider        min   max     inc   start  slider range        start   enabled sensor          configurar  header
    {"rmPanel7",   "",                                "edtQd",      "trkQd",      0,    1,      0.01, 1,     0,    100,          100,    true,  nullptr,        nullptr, "Qd"},
    {"rmPanel8",   "",                                "edtVd",      "trkVd",      10,   100000, 10,   1000,  1000, 10000000,     100000, true,  nullptr,        nullptr, "Vd"},
    {"rmPanel9",   "",                                "edtVf",      "trkVf",      10,   100000, 10,   1000,  1000, 10000000,     100000, true,  nullptr,        nullptr, "Vf"},
    {"grpV_E",     " Vazão de água  na Entrada ",     "edtV_E",     "trkV_E",     0.5,  400,    0.5,  10,    50,   40000,        1000,   true,  "dxCheckbox2",  "dxButton11", "Ve"},
    {"grpV_S",     " Vazão de água  na saída ",       "edtV_S",     "trkV_S",     0.5,  400,    0.01, 10,    50,   40000,        1000,   true,  "dxCheckbox29", "dxButton21", "Vs"},
    {"grpV_Reuso", " Vazão de água para Reuso ",      "edtV_Reuso", "trkV_Reuso", 0,    1,      0.01, 0.8,   0,    100,          80,     true,  "dxCheckbox52", "dxButton33", "Vr"},
    {"",           "",                                "edtTimer",   nullptr,      0.01, 500,    0.01, 5,     0,    0,            0,      false, nullptr,        nullptr, nullptr},
}};
// clang-format on

std::span<const SlotRow, 10> slotsOf(Stream stream) {
    // Works only while kSlots keeps ten rows per stream, in stream order: Reuse is 2, so its span
    // starts at index 20 and ends at 29. The rows are found by position, not by code, so a row
    // placed in the wrong block would be handed out with the wrong stream. The stream number is
    // not checked; 3 would point past the table.
    return std::span<const SlotRow, 10>(kSlots.data() + 10 * static_cast<int>(stream), 10);
}

// Taken from the span's own address, so the layout of the blocks is written down in slotsOf alone.
// Exit gives 10. Adding a slot's place in its stream, counted from 0, gives its index in kSlots.
std::size_t firstSlotOf(Stream stream) { return static_cast<std::size_t>(slotsOf(stream).data() - kSlots.data()); }

// Window order and slot order differ near the end of a stream. For Exit the table lists 110, 108,
// 109 as its last three rows, while this gives 108, 109, 110. Quality factors go by slot order,
// where the place among the enabled slots decides the root taken, so this list must not be used
// for them.
std::array<const SlotRow*, kKindCount> slotsInWindowOrder(Stream stream) {
    // Starts as null pointers, and the loop fills all ten. That holds because the table has a row
    // for kinds 1 to 10 on each stream; if a row were removed, its entry would stay null and
    // callers would have to test for it.
    std::array<const SlotRow*, kKindCount> rows{};
    // Kinds count from 1 and array places from 0, hence the kind - 1 below. Kind 8 on Reuse asks
    // for code 8 + 200 = 208 and lands at index 7, although that slot's order is 9.
    for (int kind = 1; kind <= kKindCount; ++kind)
        rows[static_cast<std::size_t>(kind - 1)] = findSlot(static_cast<GroupCode>(kind + 100 * static_cast<int>(stream)));
    return rows;
}

// Compares the whole code, one row after another, so it doesn't depend on how the rows are
// arranged. The codes are unique, and a second row with the same code would never be found. The
// result points into kSlots and is not the caller's to free.
const SlotRow* findSlot(GroupCode code) {
    // The loop variable has to be a reference: with a copy, the address returned would be that of
    // a local that is gone after the return.
    for (const auto& slot : kSlots)
        if (slot.code == code) return &slot;
    // Reached by codes whose stream part is valid but whose kind is not, such as 100 or 211, and
    // by streams beyond Reuse, such as 301. Callers with a code of unknown origin must test for
    // null before using the row.
    return nullptr;
}

// Links the two numberings, which don't match: Exit is 1 as a stream, but its flow Vs is 4.
Flow flowOf(Stream stream) {
    // Listed in the order of the Stream numbers; a new stream needs its flow added at the same
    // place.
    static constexpr Flow flows[] = {Flow::Ve, Flow::Vs, Flow::Vr};
    // The index is not checked, so the stream must be one of the three named values.
    // SlotRow::stream() gives such a value for the codes in kSlots, as 210 / 100 is 2, which
    // selects Vr.
    return flows[static_cast<int>(stream)];
}

}  // namespace vorn
