/*
 * Carries out the three live-source commands on a window's sources. Each resolves the editor's
 * name first, so a bad name is a ScriptError whatever the other argument holds, while a refused
 * address comes back as an error box. Waiting readings are taken by flush, whose boxes are the
 * command's result.
 */
#include "live_commands.h"

#include <cmath>

#include "script.h"

namespace vorn::scenario {

namespace {

sources::LiveSources& sourcesOf(MainForm& window, std::string_view editor) {
    if (!window.sources.has(editor)) {
        if (!window.form.find(editor)) throw ScriptError("no control is named '" + std::string(editor) + "'");
        throw ScriptError("'" + std::string(editor) + "' has no Sensor box");
    }
    return window.sources;
}

}  // namespace

ErrorBoxes sourceCommand(MainForm& window, std::string_view editor, std::string_view address) {
    auto& live = sourcesOf(window, editor);
    const sources::ParsedSource parsed = sources::parseSource(address);
    if (!parsed.setting) return {std::string(kRefusedAddress) + parsed.error};
    live.setSource(editor, *parsed.setting);
    return {};
}

ErrorBoxes readingCommand(MainForm& window, std::string_view editor, std::string_view payload) {
    auto& live = sourcesOf(window, editor);
    live.arrive(editor, payload);
    return live.flush();
}

ErrorBoxes awaitCommand(MainForm& window, sources::ManualClock& clock, std::string_view editor, double seconds) {
    auto& live = sourcesOf(window, editor);
    // Written as a negation so that NaN is refused too; the upper limit is 365 days.
    if (!(seconds >= 0) || seconds > 86400 * 365) throw ScriptError("await takes 0 to 31536000 seconds");
    // The clock moves by whole milliseconds: 1.2504 seconds become 1250.
    if (!live.pending(editor)) clock.advance(sources::Millis(std::llround(seconds * 1000)));
    return live.flush();
}

}  // namespace vorn::scenario
