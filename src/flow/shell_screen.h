// What the rest of the main window shows: the caption, the title picture and its text, the
// menus with their captions and enabled states, and which other windows are open with
// what they show. The rules write it; the windows paint from it; tests read it.
#pragma once

namespace volcane {

struct ShellScreen {};

}  // namespace volcane
