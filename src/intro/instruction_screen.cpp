/*
 * Prints from the cursor on, without clearing the screen: empty lines, the pieces of each line
 * from instructionLines(), then the colour numbers. After that it polls until a key comes.
 */
#include "intro/instruction_screen.h"

#include "console/program_end.h"
#include "intro/instruction_text.h"

namespace skv {

namespace {

constexpr int textColor = 11;
constexpr int lightGrey = 7;  // the background, through palette register 0
constexpr int leadingEmptyLines = 4;
constexpr int colorCount = 16;

// The pieces stay on one row and a single newline ends it, so a line without pieces still moves
// down and leaves the colour alone.
void printLine(Console& console, const TextLine& line) {
    for (const TextPiece& piece : line) {
        console.setColor(piece.color);
        console.printText(piece.text, LineEnding::stay);
    }
    console.printText("", LineEnding::newline);
}

// Every number in the colour it names; 0 is the background's own and cannot be seen.
void printColorSample(Console& console) {
    for (int n = 0; n < colorCount; ++n) {
        console.setColor(n);
        console.printNumber(n, LineEnding::stay);
    }
    // The first newline ends the row of numbers, the second leaves an empty row below.
    console.printText("", LineEnding::newline);
    console.printText("", LineEnding::newline);
}

void waitForKey(ProgramState& p) {
    for (;;) {
        p.recorder.lastKey = p.keyboard.pollKey(NextPass::key());
        // Tested before the return below, where Esc would otherwise pass as any other key.
        if (p.recorder.lastKey == "\x1b") endProgram(p.sound);
        if (!p.recorder.lastKey.empty()) return;
    }
}

}  // namespace

void showInstructions(ProgramState& p) {
    Console& console = p.console;
    console.setColor(textColor, lightGrey);
    for (int i = 0; i < leadingEmptyLines; ++i) console.printText("", LineEnding::newline);
    for (const TextLine& line : instructionLines()) printLine(console, line);
    printColorSample(console);
    waitForKey(p);
}

}  // namespace skv
