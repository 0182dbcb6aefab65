// An SDL key down as the PC keyboard's key down: SDL's scan codes for the keys the PC
// codes on their own (the keypad's cursor keys as Num Lock and Shift have them), the
// layout's key codes for the rest.
#pragma once

#include <SDL.h>

#include "host/devices/pc_keymap.h"

namespace skv {

PcKeyDown pcKeyDownOf(const SDL_Keysym& keysym);

inline KeyDownMeaning keyDownMeaning(const SDL_Keysym& keysym) { return pcKeyDownMeaning(pcKeyDownOf(keysym)); }

}  // namespace skv
