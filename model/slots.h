// The fixed layout of the simulator: streams, parameter kinds, the thirty slots with their
// controls, the flow and setting groups and the two switches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "numbers.h"

namespace vorn {

enum class Stream : int { Entry = 0, Exit = 1, Reuse = 2 };
inline constexpr int kStreamCount = 3;

// kind code + 100 × stream number; 0 names no slot.
using GroupCode = std::int32_t;
inline constexpr GroupCode kNoSlot = 0;

enum class ParameterKind : int { PH = 1, CF, DBO, ATE, OD, TB, P, RT, N, VQ };
inline constexpr int kKindCount = 10;

struct StreamRow {
    Stream stream;
    const char* name;          // "Entrada", as a user names the stream
    const char* page;          // tabQ_E
    const char* panel;         // pnlQ_E
    const char* qualityLabel;  // lblQ_E
    const char* qualityPrefix; // " Qualidade Entrada, Q = "
    const char* flowLabel;     // lblV_e
};
extern const std::array<StreamRow, kStreamCount> kStreams;

// One parameter slot: its data and the names of its controls.
struct SlotRow {
    GroupCode code;
    int order;  // 1 to 10 within its stream
    const char* caption;
    double minValue, maxValue, increment, startValue;
    int sliderMin, sliderMax, sliderStart;
    bool enabledAtStart;
    const char* groupBox;
    const char* zLabel;
    const char* slider;
    const char* editor;
    const char* enabledBox;
    const char* sensorBox;
    const char* configButton;
    // The column of a table of measurements that holds the slot's value: its caption and stream.
    const char* measurementHeader;

    Stream stream() const { return static_cast<Stream>(code / 100); }
    ParameterKind kind() const { return static_cast<ParameterKind>(code % 100); }
};
// All thirty slots, stream by stream, each stream in slot order.
extern const std::array<SlotRow, 30> kSlots;

// The ten slots of a stream, in slot order.
std::span<const SlotRow, 10> slotsOf(Stream stream);
// Where they begin in kSlots.
std::size_t firstSlotOf(Stream stream);
// The ten slots of a stream as its page shows them from the top: by kind code, pH first.
std::array<const SlotRow*, kKindCount> slotsInWindowOrder(Stream stream);
// The slot with the code, or nullptr (0, 11, 111 and the like name none).
const SlotRow* findSlot(GroupCode code);

// A flow or setting: an editor, and a slider but for the timer seconds.
struct FlowRow {
    const char* groupBox;  // rmPanel7, grpV_E, ... (empty for the timer)
    const char* groupCaption;
    const char* editor;
    const char* slider;  // nullptr for the timer seconds
    double minValue, maxValue, increment, startValue;
    int sliderMin, sliderMax, sliderStart;
    bool enabledAtStart;
    const char* sensorBox;     // the stream flows only, else nullptr
    const char* configButton;  // the stream flows only, else nullptr
    // The column of a table of measurements that holds the value (its label's name); nullptr for
    // the timer seconds, which no measurement sets.
    const char* measurementHeader;
};
// Qd, Vd, Vf, Ve, Vs, Vr, timer seconds.
enum class Flow : int { Qd, Vd, Vf, Ve, Vs, Vr, TimerSeconds };
extern const std::array<FlowRow, 7> kFlows;
inline const FlowRow& flowRow(Flow f) { return kFlows[static_cast<std::size_t>(f)]; }
// The flow group that a stream page shows between its ninth and tenth slot.
Flow flowOf(Stream stream);

struct SwitchRow {
    const char* checkBox;
    const char* caption;
    const char* groupBox;
    const char* groupCaption;
};
inline constexpr SwitchRow kReuseSwitch{"chkReuso", "Habilitar Reuso de Água", "GroupBox22", " Reuso "};
inline constexpr SwitchRow kIntervalsSwitch{"chkIntervalos", "Habilitar Intervalos automáticos", "GroupBox24",
                                             " Intervalos "};

// The computed state of the window; zero-filled at creation.
struct SimulationState {
    Extended Qe = 0, Qs = 0, Qr = 0;
    Extended VORNi = 0;
    Extended VORNt = 0;
    bool busy = false;
    std::string error;
    // What the status bar explains, "" for nothing: why the index failed where its error text is
    // empty; that the period-set results shown are those of an earlier table; the value the last
    // leave of an editor used instead of what was typed.
    std::string reason, staleSet, replaced;
};

}  // namespace vorn
