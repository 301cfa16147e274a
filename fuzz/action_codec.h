// The fuzz target's input format: bytes that decode, whatever they hold, into the decimal
// separator of the window and a sequence of user actions, each one the scenario runner knows.
//
//   header  one byte: bit 0 set chooses the comma as the decimal separator, else the point
//   action  a verb byte (taken modulo the number of verbs) and the verb's arguments:
//     show                    nothing
//     slide  slider position  an index byte, a zigzag LEB128 varint (any 64-bit position)
//     type   editor text      an index byte, a LEB128 length, that many bytes (any characters)
//     up, down, leave, enter  an index byte: the editor
//     click  control          an index byte: a check box, push button or menu label
//     select row              one signed byte
//     tick   timer            an index byte
//     chart  x                eight bytes, a little-endian double (a non-finite one is clamped)
//     save                    nothing: the session saved (the edit committed) and opened on the
//                             side, as "save FILE" in a script
//     source editor address   an index byte (of the controls with a Sensor box), a LEB128
//                             length, that many bytes
//     reading editor payload  the same, the payload's bytes
//     await  editor time      an index byte, a LEB128 varint: milliseconds on the runner's clock
// An index byte picks from its list in `Vocabulary` modulo the list's length. Input that ends in
// the middle of an action ends the sequence before it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "periods_page.h"

namespace vorn::fuzz {

// New verbs go at the end, so that the seeds made before them decode as they did.
enum class Verb : std::uint8_t { Show, Slide, Type, Up, Down, Leave, Click, Select, Tick, Chart, Save, Enter,
                                 Source, Reading, Await };
inline constexpr int kVerbCount = 15;

struct Action {
    Verb verb = Verb::Show;
    std::string control;        // the slider, editor, clickable control or timer acted on
    std::int64_t position = 0;  // slide
    std::string text;           // type, source, reading
    std::uint64_t millis = 0;   // await
    int row = 0;                // select
    double x = 0;               // chart
};

struct Script {
    char separator = '.';
    std::vector<Action> actions;
};

// The names that an index byte picks from, by kind of action, in the window's name order.
struct Vocabulary {
    explicit Vocabulary(const Form& form);
    std::vector<std::string> sliders, editors, clickables, timers;
    std::vector<std::string> followers;  // the editors with a Sensor box
};

Script decode(std::span<const std::uint8_t> bytes, const Vocabulary& vocabulary);
// The bytes that decode to the script; a control name outside the vocabulary is a logic_error.
std::vector<std::uint8_t> encode(const Script& script, const Vocabulary& vocabulary);

// "slide trkV_E 1500": the action as a line of a scenario script.
std::string describe(const Action& action);

}  // namespace vorn::fuzz
