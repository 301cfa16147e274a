// What a session file holds, as plain data: what the user set in the window. Editor texts and
// table cells are kept as the file writes them, with a point for the decimal separator.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "grid.h"
#include "set_index.h"
#include "slots.h"

namespace vorn {

struct SlotSetting {
    GroupCode code = kNoSlot;
    std::string value;  // the editor's text
    bool enabled = false;  // "Habilitado"
    bool sensor = false;   // "Sensor"
    bool operator==(const SlotSetting&) const = default;
};

// The stream flows, the flow groups with a "Sensor" box.
inline constexpr std::array<Flow, kStreamCount> kStreamFlows{Flow::Ve, Flow::Vs, Flow::Vr};
// The flows and settings with a slider, in the order they are entered and written: the entry flow
// first, which the limits of the exit and reuse flows follow.
inline constexpr std::array<Flow, 6> kFlowEntryOrder{Flow::Ve, Flow::Vs, Flow::Vr, Flow::Vd, Flow::Vf, Flow::Qd};

// The sliders' positions, which need not follow their editors: a disabled slot's slider stays
// where it was, and a flow's where the entry flow's limits left it.
struct SliderPositions {
    std::array<int, std::tuple_size_v<decltype(kSlots)>> slots{};  // in the order of kSlots
    std::array<int, kFlowEntryOrder.size()> flows{};  // by Flow
    bool operator==(const SliderPositions&) const = default;
};

struct Session {
    std::array<SlotSetting, std::tuple_size_v<decltype(kSlots)>> slots;  // in the order of kSlots
    std::array<std::string, kFlowEntryOrder.size()> flows;  // editor texts, by Flow
    std::array<bool, kStreamFlows.size()> flowSensors{};  // Ve, Vs, Vr
    bool reuse = false;      // chkReuso
    bool intervals = false;  // chkIntervalos
    std::string timerSeconds;  // edtTimer's text
    std::vector<StringGrid::Row> periodRows;  // the grid's rows, row 0 (header or blank) included
    int selectedRow = 0;
    // Files of the first format hold none: the sliders are where entering the values puts them.
    std::optional<SliderPositions> sliders;
    // The settings the last computation of the period-set index used, with which opening computes
    // it again; files before the third format hold none.
    std::optional<SetIndexSettings> setIndexSettings;
    std::string installation;  // edtInstalacao's text; files before format 3 hold none
    bool operator==(const Session&) const = default;
};


}  // namespace vorn
