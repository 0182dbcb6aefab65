/*
 * Runs a prompted input: readLine prints the prompt and edits one line, a converter judges it, and
 * a refused line starts again from the prompt. For each key, readLine shows the cursor, waits,
 * hides the cursor, then decodes and applies the key. The InputLine holds the text, and the echo
 * is redrawn from the first position that changed.
 */
#include "console/line_input.h"

#include "console/input_line.h"
#include "console/key_wait.h"
#include "console/line_echo.h"
#include "console/line_function_keys.h"
#include "console/line_keys.h"
#include "console/runtime_error.h"

namespace skv {

LineInput::LineInput(Console& console, Host& host, Sound& sound)
    : console_(console), host_(host), sound_(sound) {}

double LineInput::inputNumber(std::string_view prompt, NumberKind kind) {
    for (;;) {
        const NumberResult result = convertNumber(readLine(prompt), kind);
        if (result.status == ConversionStatus::ok) return result.value;
        refuseLine(result.status);
    }
}

std::string LineInput::inputText(std::string_view prompt) {
    for (;;) {
        TextResult result = convertText(readLine(prompt));
        if (result.status == ConversionStatus::ok) return std::move(result.text);
        refuseLine(result.status);
    }
}

void LineInput::refuseLine(ConversionStatus status) {
    console_.newline();
    // Overflow prints both messages, one per line; redo prints only the second.
    if (status == ConversionStatus::overflow) console_.printText("Overflow", LineEnding::newline);
    console_.printText("Redo from start", LineEnding::newline);
}

std::string LineInput::readLine(std::string_view prompt) {
    // No fit test: a long prompt wraps like the echo does.
    for (char c : prompt) console_.writeChar(static_cast<std::uint8_t>(c));
    console_.writeChar('?');
    console_.writeChar(' ');

    InputLine line;
    LineEcho echo(console_);
    LineFunctionKeys keyLine(console_);
    for (;;) {
        echo.showCursor(line.text(), line.position(), line.insertMode());
        const std::optional<HostKey> key = waitForKey(host_);
        // Must come before anything moves the console cursor, because the block is removed by a
        // second XOR at the same cell. The next showCursor sets the position again, also after the
        // key line was written.
        echo.hideCursor();
        if (!key) {
            echo.moveTo(line.text(), line.length());
            raiseError(ErrorCode::inputPastEnd);
        }
        const LineKey lineKey = decodeLineKey(*key);
        switch (lineKey.action) {
            case LineAction::enter:
                echo.moveTo(line.text(), line.length());
                console_.newline();
                // Stored as typed, before conversion, so a line that is then refused is kept as
                // well.
                lastLine_ = line.text();
                return line.text();
            case LineAction::breakInput:
                echo.moveTo(line.text(), line.length());
                // Relies on raiseError not returning, since control would otherwise fall into the
                // next case.
                raiseError(ErrorCode::breakKey);
            case LineAction::toggleKeyLine:
                // An echo on the last row would be overwritten, and wiped when it goes.
                if (echo.usesRow(console_.state().lastRow)) sound_.beep();
                else keyLine.toggle();
                break;
            default: {
                const EditOutcome outcome = applyLineKey(line, lineKey);
                if (outcome.changedFrom) echo.redraw(line.text(), *outcome.changedFrom);
                if (outcome.refused) sound_.beep();
                break;
            }
        }
    }
}

}  // namespace skv
