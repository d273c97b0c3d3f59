/*
 * Sets the main window's menu flags: at start-up only HELPMNU is usable, and afterwards FILE and
 * the three game menus are switched as two separate groups.
 */
#include "game/menus.h"

namespace volcane {

void setStartupMenus(ShellMenus& menus) {
  setFileMenuEnabled(menus, false);
  setGameMenusEnabled(menus, false);
  menus.HELPMNU.enabled = true;
}

void setFileMenuEnabled(ShellMenus& menus, bool enabled) { menus.FILE.enabled = enabled; }

void setGameMenusEnabled(ShellMenus& menus, bool enabled) {
  menus.Gamemnu.enabled = enabled;
  menus.MAPSIZE.enabled = enabled;
  menus.Setteimnumain.enabled = enabled;
}

}  // namespace volcane
